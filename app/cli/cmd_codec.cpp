// tiddok-cli codec: the save-data codec by hand (the alphabet, encode and decode a text).
#include <cstdio>
#include <string>

#include "app/cli/Command.h"
#include "data/SaveCodec.h"

namespace {

int runCodec(const cli::Invocation& inv) {
    const auto& a = inv.args;
    if (a.size() == 1 && a[0] == "alphabet") {
        std::printf("%s\n", kSaveAlphabet);
        return cli::kExitOk;
    }
    if (a.size() == 2 && a[0] == "encode") {
        std::printf("%s\n", SaveData(a[1]).c_str());
        return cli::kExitOk;
    }
    if (a.size() == 2 && a[0] == "decode") {
        // Codec text is the 64 symbols and '=' padding; anything else was never encoded.
        const std::string alphabet = std::string(kSaveAlphabet) + "=";
        const size_t bad = a[1].find_first_not_of(alphabet);
        if (bad != std::string::npos)
            return cli::fail("codec decode: the character at position " + std::to_string(bad + 1) +
                             " is not in the codec's alphabet (see 'tiddok-cli codec alphabet')");
        std::printf("%s\n", EscapeBytes(ParseData(a[1])).c_str());
        return cli::kExitOk;
    }
    return cli::fail("usage: tiddok-cli codec alphabet | codec encode TEXT | codec decode TEXT");
}

const cli::CommandRegistrar reg({"codec", "codec alphabet|encode TEXT|decode TEXT",
                                 "the save-data codec: its 64 symbols, a text encoded, a codec text decoded",
                                 runCodec});

}  // namespace
