// Exif maker and model -> words -> the photo's keys (exact, without noise words, by a maker's
// rule); the catalogue's names -> the same words per name -> the rows whose keys agree, from the
// first tier that finds any.

#include "CameraMatch.h"

#include "CameraRow.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace quorvex {

namespace {

using Words = std::vector<std::string>;

// Exif strings are short; a longer one is no camera name, and refusing it keeps the work small.
constexpr std::size_t kLongestName = 256;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lower-case words, split at every byte that is no ASCII letter or digit and wherever letters
// and digits meet: "EOS 300D" and "EOS_300D" both give eos 300 d.
Words SplitWords(std::string_view text) {
    Words words;
    std::string word;
    for (char c : text) {
        const bool letter = IsLetter(c), digit = IsDigit(c);
        if (!word.empty() && (!(letter || digit) || IsDigit(word.back()) != digit)) {
            words.push_back(std::move(word));
            word.clear();
        }
        if (letter || digit)
            word += Lower(c);
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string Joined(const Words& words, std::string_view separator = " ") {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty())
            joined += separator;
        joined += word;
    }
    return joined;
}

bool StartsWith(const Words& words, std::initializer_list<std::string_view> prefix) {
    return words.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), words.begin());
}

// Exif maker names that differ from the catalogue's, as their first words; any other maker is
// known by its first word ("NIKON CORPORATION" -> nikon).
struct TMakerAlias {
    std::initializer_list<std::string_view> exifWords;
    std::string_view key;
};
const TMakerAlias kMakerAliases[] = {
    {{"eastman", "kodak"}, "kodak"},
    {{"asahi"}, "pentax"},
    {{"om", "digital"}, "olympus"},
    {{"om", "system"}, "olympus"},
    {{"konica", "minolta"}, "konicaminolta"},
    {{"fuji", "photo"}, "fujifilm"},
    {{"fuji"}, "fujifilm"},
    {{"hewlett", "packard"}, "hp"},
    {{"general", "imaging"}, "ge"},
    {{"victor", "company"}, "jvc"},
    {{"seiko", "epson"}, "epson"},
    {{"jk", "imaging"}, "kodak"},
};

std::string MakerKey(const Words& makerWords) {
    for (const TMakerAlias& alias : kMakerAliases) {
        if (StartsWith(makerWords, alias.exifWords))
            return std::string(alias.key);
    }
    return makerWords.empty() ? "" : makerWords.front();
}

// Words that name a product line or a feature, and say nothing about the model; "Canon EOS
// 700D" is the 700D, the "TG-830" the TG-830 iHS (Olympus's name for its fast sensors, which the
// cameras leave out of their Exif names).
const std::initializer_list<std::string_view> kNoise[] = {
    {"digital"}, {"camera"},    {"zoom"}, {"cyber", "shot"}, {"cybershot"}, {"lumix"},
    {"coolpix"}, {"powershot"}, {"eos"},  {"alpha"},         {"exilim"},    {"easyshare"},
    {"om", "d"}, {"pen"},       {"dmc"},  {"tough"},         {"ihs"},
};

Words WithoutNoise(const Words& words) {
    Words kept;
    for (std::size_t i = 0; i < words.size();) {
        std::size_t skip = 0;
        for (const auto& noise : kNoise) {
            if (i + noise.size() <= words.size() &&
                std::equal(noise.begin(), noise.end(), words.begin() + i)) {
                skip = noise.size();
                break;
            }
        }
        if (skip) {
            i += skip;
        } else {
            kept.push_back(words[i++]);
        }
    }
    return kept;
}

// A version digit 2 to 9 as a Roman numeral; any other word (a letter too) is no version.
std::optional<std::string> RomanNumeral(const std::string& digits) {
    static constexpr std::array<std::string_view, 10> kRoman = {"",  "",   "ii",  "iii",  "iv",
                                                                "v", "vi", "vii", "viii", "ix"};
    if (digits.size() != 1 || !IsDigit(digits[0]) || digits[0] < '2')
        return std::nullopt;
    return std::string(kRoman[digits[0] - '0']);
}

bool AllDigits(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), IsDigit);
}

// The catalogue's names for models whose Exif names are codes. Each rule applies only to the
// exact pattern it knows and gives nothing otherwise, so a rule never widens a match.
std::optional<Words> MakerRule(const std::string& maker, Words words) {
    if (maker == "sony") {
        bool changed = false;
        // "M3" at the end is the third version: DSC-RX100M3 is the RX100 III.
        if (words.size() >= 3 && words[words.size() - 2] == "m") {
            if (const auto roman = RomanNumeral(words.back())) {
                words.pop_back();
                words.back() = *roman;
                changed = true;
            }
        }
        // Mirrorless bodies: ILCE-7 is the Alpha 7, ILCE-6000 the Alpha a6000; ILCA-77 the A77.
        if (words.size() >= 2 && (words[0] == "ilce" || words[0] == "ilca") &&
            AllDigits(words[1])) {
            if (words[0] == "ilca") {
                words[0] = "a";
            } else if (words[1].size() == 4) {
                words[0] = "a";
            } else {
                words.erase(words.begin());
            }
            changed = true;
        }
        if (changed)
            return words;
    }
    // Nikon's Coolpix models carry an E before their number: E5700 is the Coolpix 5700.
    if (maker == "nikon" && words.size() == 2 && words[0] == "e" && AllDigits(words[1]))
        return Words{words[1]};
    // Olympus writes its Stylus line as "u" (for the mju of its other markets) or "S" before the
    // number: u1020 and S1020 are the Stylus 1020.
    if (maker == "olympus" && words.size() >= 2 && (words[0] == "u" || words[0] == "s") &&
        AllDigits(words[1])) {
        words[0] = "stylus";
        return words;
    }
    return std::nullopt;
}

// Catalogue names: Maker_Model, several names of one camera joined by "_/_".
struct TCatalogueName {
    std::string_view maker;
    std::vector<std::string_view> models;
};

TCatalogueName SplitName(std::string_view item) {
    while (!item.empty() && IsBlankLike(item.back()))
        item.remove_suffix(1);
    TCatalogueName name;
    const std::size_t underscore = item.find('_');
    if (underscore == std::string_view::npos)
        return name;
    name.maker = item.substr(0, underscore);
    std::string_view rest = item.substr(underscore + 1);
    for (std::size_t at; (at = rest.find("_/_")) != std::string_view::npos;) {
        name.models.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 3);
    }
    name.models.push_back(rest);
    return name;
}

// The photo's name in the forms the tiers compare. The joined forms, without word breaks, find
// names whose words the camera ran together ("FinePixS2Pro" for FinePix S2 Pro).
struct TPhotoKeys {
    std::string maker;
    std::string exact;
    std::string withoutNoise;
    std::string byRule;
    std::string joined;
    std::string joinedWithoutNoise;
    // Set when the name ends in letters right after its number: the words before them (without
    // noise words), and the letters, which may be the initials of the catalogue's last words.
    std::string beforeInitials;
    std::string initials;
};

bool IsRomanNumeral(const std::string& word) {
    return word.find_first_not_of("ivx") == std::string::npos;
}

// "C8080WZ" is the C-8080 Wide Zoom and "3000Z" the 3000 Zoom: letters after the number at the
// end of a name, as the initials of the words the catalogue spells out. One letter is taken only
// for Zoom (a single letter is more often part of the model: D800E), and never a version (K-3 II).
bool SpellsOut(const Words& words, std::size_t from, const std::string& initials) {
    if (words.size() - from != initials.size())
        return false;
    for (std::size_t i = 0; i < initials.size(); ++i) {
        const std::string& word = words[from + i];
        if (word.size() < 2 || word.front() != initials[i] || !IsLetter(word.front()))
            return false;
    }
    return initials.size() >= 2 || words.back() == "zoom";
}

std::optional<TPhotoKeys> KeysOf(std::string_view maker, std::string_view model,
                                 const std::function<bool(std::string_view)>& isCatalogueMaker) {
    const Words makerWords = SplitWords(maker);
    Words modelWords = SplitWords(model);
    TPhotoKeys keys;
    keys.maker = MakerKey(makerWords);
    // The model often repeats the maker ("NIKON D810"), or names the brand the maker sells it
    // under ("RICOH IMAGING" / "PENTAX K-3").
    bool dropped = false;
    for (std::size_t n = std::min<std::size_t>(2, modelWords.size()); n >= 1 && !dropped; --n) {
        const Words lead(modelWords.begin(), modelWords.begin() + n);
        if (Joined(lead, "") == keys.maker ||
            (n == 1 && !makerWords.empty() && lead.front() == makerWords.front())) {
            modelWords.erase(modelWords.begin(), modelWords.begin() + n);
            dropped = true;
        }
    }
    if (!dropped && !modelWords.empty() && isCatalogueMaker(modelWords.front())) {
        keys.maker = modelWords.front();
        modelWords.erase(modelWords.begin());
    }
    if (keys.maker.empty() || modelWords.empty())
        return std::nullopt;
    keys.exact = Joined(modelWords);
    keys.withoutNoise = Joined(WithoutNoise(modelWords));
    if (const auto ruled = MakerRule(keys.maker, modelWords))
        keys.byRule = Joined(WithoutNoise(*ruled));
    keys.joined = Joined(modelWords, "");
    keys.joinedWithoutNoise = Joined(WithoutNoise(modelWords), "");
    if (modelWords.size() >= 2 && AllDigits(modelWords[modelWords.size() - 2]) &&
        IsLetter(modelWords.back().front()) && !IsRomanNumeral(modelWords.back())) {
        keys.initials = modelWords.back();
        keys.beforeInitials = Joined(WithoutNoise(Words(modelWords.begin(), modelWords.end() - 1)));
    }
    return keys;
}

// The digits of a text in order: noise words have none, so a name's digits must be those of
// the photo's exact key or of its maker rule's key before its words are worth comparing.
std::string DigitsOf(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (IsDigit(c))
            digits += c;
    }
    return digits;
}

bool HasDigits(std::string_view text, std::string_view digits) {
    std::size_t at = 0;
    for (char c : text) {
        if (!IsDigit(c))
            continue;
        if (at == digits.size() || c != digits[at])
            return false;
        ++at;
    }
    return at == digits.size();
}

// Whether a catalogue maker's name, joined into lower-case letters and digits, is `key`;
// compared in place, since every row's maker is looked at.
bool HasMakerKey(std::string_view catalogueMaker, std::string_view key) {
    std::size_t at = 0;
    for (char c : catalogueMaker) {
        if (!IsLetter(c) && !IsDigit(c))
            continue;
        if (at == key.size() || Lower(c) != key[at])
            return false;
        ++at;
    }
    return at == key.size();
}

std::string_view MakerPart(std::string_view name) {
    return name.substr(0, name.find('_'));
}

// The rows the photo's name finds in the list, from the first tier that finds any.
std::vector<std::size_t> MatchName(const std::vector<std::string_view>& names,
                                   std::string_view maker, std::string_view model) {
    const std::optional<TPhotoKeys> keys = KeysOf(maker, model, [&](std::string_view word) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
            return HasMakerKey(MakerPart(name), word);
        });
    });
    if (!keys)
        return {};
    const std::string exactDigits = DigitsOf(keys->exact), ruleDigits = DigitsOf(keys->byRule);
    // Tiers: the exact name, the name without noise words, the maker's rule, the words run
    // together, letters that are the initials of words (a Z for Zoom).
    std::array<std::vector<std::size_t>, 5> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!HasMakerKey(MakerPart(names[i]), keys->maker))
            continue;
        const TCatalogueName name = SplitName(names[i]);
        std::array<bool, found.size()> in{};
        for (std::string_view alternative : name.models) {
            if (!HasDigits(alternative, exactDigits) &&
                (keys->byRule.empty() || !HasDigits(alternative, ruleDigits)))
                continue;
            const Words words = SplitWords(alternative);
            if (words.empty())
                continue;
            const Words plainWords = WithoutNoise(words);
            const std::string plain = Joined(plainWords);
            const std::string joinedPlain = Joined(plainWords, "");
            in[0] = in[0] || Joined(words) == keys->exact;
            in[1] = in[1] || (!plain.empty() && plain == keys->withoutNoise);
            in[2] = in[2] || (!plain.empty() && plain == keys->byRule);
            in[3] = in[3] || Joined(words, "") == keys->joined ||
                    (!joinedPlain.empty() && joinedPlain == keys->joinedWithoutNoise);
            if (!keys->initials.empty() && words.size() > keys->initials.size()) {
                const std::size_t from = words.size() - keys->initials.size();
                in[4] =
                    in[4] || (SpellsOut(words, from, keys->initials) &&
                              Joined(WithoutNoise(Words(words.begin(), words.begin() + from))) ==
                                  keys->beforeInitials);
            }
        }
        for (std::size_t tier = 0; tier < found.size(); ++tier) {
            if (in[tier])
                found[tier].push_back(i);
        }
    }
    for (std::vector<std::size_t>& tier : found) {
        if (!tier.empty())
            return tier;
    }
    return {};
}

// A camera sold under several names lists two or three; a longer list is no list of names, and
// each name costs a pass over the catalogue.
constexpr std::size_t kMostListedModels = 8;

// The models of a list such as "E-20,E-20N,E-20P" or "<KENOX S730 / Samsung S730>"; one model
// when there is no comma or slash, none when there are more than kMostListedModels.
std::vector<std::string_view> ListedModels(std::string_view model) {
    std::vector<std::string_view> models;
    for (std::size_t at; (at = model.find_first_of(",/")) != std::string_view::npos;) {
        models.push_back(model.substr(0, at));
        model.remove_prefix(at + 1);
        if (models.size() == kMostListedModels) // and one more after this separator
            return {};
    }
    models.push_back(model);
    return models;
}

// Words that end a company's name and say nothing about the camera.
constexpr std::array<std::string_view, 11> kCompanySuffixes = {
    "co", "ltd", "inc", "corp", "corporation", "company", "limited", "gmbh", "ag", "llc", "plc"};

// Blank-separated words, as written.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
    std::vector<std::string_view> words;
    while (true) {
        const std::size_t start =
            std::find_if(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) > 32; }) -
            text.begin();
        text.remove_prefix(start);
        if (text.empty())
            return words;
        const std::size_t end = std::find_if(text.begin(), text.end(), IsBlankLike) - text.begin();
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// A written word as the matching's keys have it: lower-case letters and digits only.
std::string KeyOf(std::string_view word) {
    return Joined(SplitWords(word), "");
}

} // namespace

std::string NewCatalogueName(const TKatalog& katalog, std::string_view maker,
                             std::string_view model) {
    std::vector<std::string_view> makerWords = SplitAtBlanks(maker.substr(0, kLongestName));
    std::vector<std::string_view> modelWords = SplitAtBlanks(model.substr(0, kLongestName));
    // The list's makers, read once: reading a row of the list walks the catalogue's text.
    std::vector<std::string_view> makers = katalog.ItemRows();
    for (std::string_view& row : makers)
        row = MakerPart(CameraRowName(row));
    // A spelling with a control byte (a damaged list) is not copied into a new name.
    const auto spellable = [](std::string_view name) {
        return std::none_of(name.begin(), name.end(), IsBlankLike);
    };
    const auto catalogueMaker = [&](std::string_view key) -> std::optional<std::string_view> {
        const auto found = std::find_if(makers.begin(), makers.end(), [&](std::string_view name) {
            return !key.empty() && spellable(name) && HasMakerKey(name, key);
        });
        return found == makers.end() ? std::nullopt : std::optional(*found);
    };
    std::string key = MakerKey(SplitWords(maker));
    // The model repeats the maker, or names the brand ("JK Imaging" / "KODAK PIXPRO SP360").
    if (!modelWords.empty() && !key.empty()) {
        const std::string first = KeyOf(modelWords.front());
        const bool repeatsMaker =
            first == key || (!makerWords.empty() && first == KeyOf(makerWords.front()));
        if (!repeatsMaker && catalogueMaker(first))
            key = first;
        if (repeatsMaker || key == first)
            modelWords.erase(modelWords.begin());
    }
    std::string name;
    if (const std::optional<std::string_view> known = catalogueMaker(key)) {
        name = *known;
    } else {
        while (makerWords.size() > 1 &&
               std::find(kCompanySuffixes.begin(), kCompanySuffixes.end(),
                         KeyOf(makerWords.back())) != kCompanySuffixes.end())
            makerWords.pop_back();
        for (std::string_view word : makerWords)
            name += (name.empty() ? "" : "_") + std::string(word);
        // The comma a dropped suffix leaves behind: "Foo Camera, Inc." -> "Foo Camera,".
        while (name.size() > 1 && name.back() == ',')
            name.pop_back();
    }
    for (std::string_view word : modelWords)
        name += (name.empty() ? "" : "_") + std::string(word);
    return name;
}

std::vector<std::size_t> MatchCamera(const TKatalog& katalog, std::string_view maker,
                                     std::string_view model) {
    if (maker.size() > kLongestName || model.size() > kLongestName)
        return {};
    // The list's names, the added cameras included.
    std::vector<std::string_view> names = katalog.ItemRows();
    for (std::string_view& row : names)
        row = CameraRowName(row);
    if (std::vector<std::size_t> found = MatchName(names, maker, model); !found.empty())
        return found;
    // A camera sold under several names writes them all, its own first ("C960Z,D460Z" is the
    // C-960 Zoom, sold as the D-460 Zoom elsewhere): the first name the catalogue knows decides,
    // even where the catalogue's row for a later name disagrees with it.
    const std::vector<std::string_view> models = ListedModels(model);
    if (models.size() < 2)
        return {};
    for (std::string_view one : models) {
        if (std::vector<std::size_t> rows = MatchName(names, maker, one); !rows.empty())
            return rows;
    }
    return {};
}

std::optional<std::size_t> SingleCamera(const TKatalog& katalog,
                                        const std::vector<std::size_t>& rows) {
    // The sensor width as loading the row would give it.
    const auto sensorWidth = [&](std::size_t row) {
        return SplitCameraRow(katalog.ItemRow(row), ",").sensorWidth;
    };
    if (rows.empty())
        return std::nullopt;
    for (std::size_t row : rows) {
        if (sensorWidth(row) != sensorWidth(rows.front()))
            return std::nullopt;
    }
    return rows.front();
}

} // namespace quorvex
