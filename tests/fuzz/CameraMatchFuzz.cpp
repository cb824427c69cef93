// Fuzz target for MatchCamera and SingleCamera. Input: the maker, a line break, the model, and
// optionally a line break and the bytes of a catalogue; without them, the shipped catalogue.
//
// The rows found must be valid, ascending list items; the answer must not change when the
// names are written in other letter cases or with other separators (both are only spelling;
// commas and slashes, which separate listed models, stay);
// SingleCamera must pick one of the rows found, and the only one when there is one; a new
// camera's name has no blank-like byte and is empty only when maker and model are.

#include "CameraMatch.h"
#include "FuzzSupport.h"
#include "Kameraliste.h"

#include <algorithm>
#include <string>

namespace {

using quorvex::fuzz::Fail;

std::string Respelled(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter)
            c = static_cast<char>(upper ? c & ~0x20 : c | 0x20);
        else if (!digit && c != ',' && c != '/') // these two separate the models of a list
            c = upper ? '-' : ' ';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quorvex::TKatalog shipped = quorvex::LoadKameraListe(QUORVEX_SHIPPED_CATALOGUE);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t firstBreak = input.find('\n');
    const std::string_view maker = input.substr(0, firstBreak);
    std::string_view model, catalogue;
    bool ownCatalogue = false;
    if (firstBreak != std::string_view::npos) {
        model = input.substr(firstBreak + 1);
        if (const std::size_t second = model.find('\n'); second != std::string_view::npos) {
            catalogue = model.substr(second + 1);
            model = model.substr(0, second);
            ownCatalogue = true;
        }
    }
    const quorvex::TKatalog own = quorvex::ParseKatalog(std::string(catalogue));
    const quorvex::TKatalog& katalog = ownCatalogue ? own : shipped;

    const std::vector<std::size_t> found = quorvex::MatchCamera(katalog, maker, model);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i] >= katalog.ItemCount())
            Fail("a row outside the list", input);
        if (i > 0 && found[i] <= found[i - 1])
            Fail("rows not ascending", input);
    }
    for (bool upper : {false, true}) {
        if (quorvex::MatchCamera(katalog, Respelled(maker, upper), Respelled(model, upper)) !=
            found)
            Fail(std::string("another answer for the names in ") +
                     (upper ? "capitals with hyphens" : "small letters with blanks"),
                 input);
    }
    const std::string name = quorvex::NewCatalogueName(katalog, maker, model);
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 32; }))
        Fail("a new camera's name with a blank-like byte", input);
    const auto visible = [](std::string_view text) {
        return std::any_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) > 32; });
    };
    if (name.empty() && (visible(maker.substr(0, 256)) || visible(model.substr(0, 256))))
        Fail("no name for a new camera with a maker or model", input);
    const std::optional<std::size_t> single = quorvex::SingleCamera(katalog, found);
    if (single && std::find(found.begin(), found.end(), *single) == found.end())
        Fail("SingleCamera picked a row that was not found", input);
    if (found.size() == 1 && single != found.front())
        Fail("SingleCamera did not pick the only row", input);
    return 0;
}
