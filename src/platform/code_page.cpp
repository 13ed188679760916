#include "platform/code_page.h"

#include "platform/services.h"

namespace corvane::platform {

bool TakesDefaultCharacter(unsigned codePage) {
    switch (codePage) {
        case 42:  // Symbol
        case 50220:
        case 50221:
        case 50222:
        case 50225:
        case 50227:
        case 50229:
        case 52936:  // HZ-GB2312
        case 54936:  // GB18030
        case 65000:  // UTF-7
        case kUtf8CodePage:
            return false;
        default:
            return codePage < 57002 || codePage > 57011;  // ISCII
    }
}

void FailConversion(std::string_view utf8, unsigned codePage, std::string_view reason) {
    std::string what = "\"";
    what.append(utf8).append("\" to code page ").append(std::to_string(codePage));
    throw Error(FailureText("convert", what, reason));
}

}  // namespace corvane::platform
