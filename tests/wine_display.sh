#!/bin/sh
# Runs a Windows test exe under Wine. scripts/test starts a display for each Wine prefix it makes
# and names it in CORVANE_DISPLAY_<the prefix's folder name>; without one, $DISPLAY stands.
seat=$(basename "${WINEPREFIX:-}")
case $seat in
    '' | *[!A-Za-z0-9_]*) ;;
    *)
        eval "display=\${CORVANE_DISPLAY_$seat:-}"
        [ -z "$display" ] || export DISPLAY="$display"
        ;;
esac
exec wine "$@"
