#!/usr/bin/env python3
"""The rooms of src/ and what each may reach through its includes, followed header by header.

Each room sits on the rooms it names below and may reach nothing else of src/; the toolkit-free
core reaches no header outside the C++ standard library but zlib's. Prints one line for each
include that breaks a rule, naming the file, the include and the way to what it reaches, and
exits 1 when there is any. Run: python3 scripts/check_shape.py [SRC_FOLDER]
"""
import collections
import os
import re
import sys

# The rooms each room may reach, besides itself.
ROOMS = {
    "catalogue": set(),
    "platform": set(),
    "gamefiles": {"platform"},
    "menufile": {"catalogue", "platform"},
    "gamefolder": {"menufile", "catalogue", "platform"},
    "voices": {"gamefiles", "platform"},
    "menulook": {"gamefiles", "platform"},
    "wingui": {"platform"},
    "windows": {"wingui", "voices", "menulook", "gamefiles", "gamefolder", "menufile", "catalogue",
                "platform"},
}
# Rooms that build and run without the window toolkit or the operating system's own headers.
TOOLKIT_FREE = {"catalogue", "gamefiles", "menufile", "gamefolder", "voices", "menulook"}
STANDARD = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue
random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())
ALLOWED_OUTSIDE = {"zlib.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return INCLUDE.findall(file.read())


def room_of(name):
    return name.split("/", 1)[0] if "/" in name else None


def check(src):
    """The broken rules, one text each."""
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                files[os.path.relpath(path, src).replace(os.sep, "/")] = includes(path)
    problems = []
    reach_cache = {}

    def reach(header):
        """Each header reached from a project header, with the shortest way there. Every header is
        followed once, so that headers that include each other are followed whole."""
        if header not in reach_cache:
            found, followed, queue = {}, {header}, collections.deque([(header, [header])])
            while queue:
                current, way = queue.popleft()
                for kind, name in files.get(current, []):
                    found.setdefault((kind, name), way)
                    if kind == '"' and name not in followed:
                        followed.add(name)
                        queue.append((name, way + [name]))
            reach_cache[header] = found
        return reach_cache[header]

    for path in sorted(files):
        room = room_of(path)
        if room not in ROOMS:
            continue
        for kind, name in files[path]:
            targets = {(kind, name): []}
            if kind == '"':
                for target, way in reach(name).items():
                    targets.setdefault(target, way)
            for (target_kind, target), way in sorted(targets.items(), key=lambda t: len(t[1])):
                rule = broken_rule(room, target_kind, target)
                if rule:
                    shown = f"<{name}>" if kind == "<" else f'"{name}"'
                    through = f", which reaches {target} through {' > '.join(way)}" if way else ""
                    problems.append(f"{path} includes {shown}{through}: {rule}")
                    break  # one line for each include is enough to mend it
    return problems


def broken_rule(room, kind, target):
    """What the room may not do in reaching that header, or None."""
    if kind == '"':
        target_room = room_of(target)
        if target_room and target_room != room and target_room not in ROOMS[room]:
            return f"{room}/ may not reach {target_room}/"
    elif room in TOOLKIT_FREE and target not in STANDARD | ALLOWED_OUTSIDE:
        return f"{room}/ reaches no header outside the C++ standard library but zlib's"
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src")
    problems = check(src)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
