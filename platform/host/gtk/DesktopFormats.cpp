// The format table of the GTK host (see DesktopFormats.h).
#include "platform/host/gtk/DesktopFormats.h"

#include <algorithm>

#include "platform/ole/Clipboard.h"

namespace platform::gtkhost {
namespace {

// Maps clipboard formats to desktop targets and back. TargetsOfFormat answers for data held here,
// and FormatsOfTargets for the list another program offers. Both use RegisteredTarget for
// registered formats, so a name folds the same way going out and coming in, and DataFromDesktop
// and DataToDesktop compare against that same folding.
constexpr UINT kFirstRegistered = 0xC000;

bool Has(const std::vector<std::string>& targets, std::string_view target)
{
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

// The targets of a list that are among the wanted ones, in the order wanted.
std::vector<std::string> Present(const std::vector<std::string>& targets,
                                 std::initializer_list<const char*> wanted)
{
    // The wanted list drives the loop, so a target that the other program lists twice is still
    // found once.
    std::vector<std::string> found;
    for (const char* target : wanted) {
        if (Has(targets, target))
            found.emplace_back(target);
    }
    return found;
}

}  // namespace

std::string RegisteredTarget(UINT format)
{
    if (format < kFirstRegistered)
        return {};
    char name[256] = {};
    if (GetClipboardFormatName(format, name, sizeof name) <= 0)
        return {};
    std::string folded;
    // The dash is held back until another kept character follows, so none appears at either end. "
    // My  Format!" becomes "my-format": the leading space adds nothing, the two inner spaces give
    // one dash, and the "!" is dropped.
    bool bGap = false;
    for (const char* p = name; *p != '\0'; ++p) {
        char c = *p;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // A dash in the name is not a kept character either, so "My Data" and "my-data" fold to
        // the same target.
        const bool bKept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+'
            || c == '_';
        if (!bKept) {
            bGap = true;
            continue;
        }
        if (bGap && !folded.empty())
            folded += '-';
        bGap = false;
        folded += c;
    }
    return folded.empty() ? std::string() : "application/x-" + folded;
}

std::vector<std::string> TargetsOfFormat(UINT format, bool bHasDib)
{
    switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return {kUtf8Text};
    case CF_DIB:
        return {kPng, kBmp};
    case CF_BITMAP:
        // When a DIB is held too, CF_DIB already offers these two targets, and the bitmap would
        // only repeat them. The metafile's PNG is left out below for the same reason.
        return bHasDib ? std::vector<std::string>{} : std::vector<std::string>{kPng, kBmp};
    case CF_ENHMETAFILE:
        // Other programs read few metafiles: a picture of it beside.
        return bHasDib ? std::vector<std::string>{kEmf} : std::vector<std::string>{kEmf, kPng};
    case CF_HDROP:
        return {kUriList};
    default: {
        std::string target = RegisteredTarget(format);
        // Without this check the list would hold one empty target name.
        if (target.empty())
            return {};
        return {target};
    }
    }
}

std::vector<IncomingFormat> FormatsOfTargets(const std::vector<std::string>& targets)
{
    std::vector<IncomingFormat> formats;
    if (targets.size() > kMaxTargets)
        return formats;
    // Formats without a source are skipped here, so each entry returned has at least one target to
    // read.
    const auto add = [&formats](UINT format, std::vector<std::string> from) {
        if (!from.empty())
            formats.push_back(IncomingFormat{format, std::move(from)});
    };
    const std::vector<std::string> text = Present(targets, {kUtf8Text, "UTF8_STRING"});
    // One text target yields all three formats; each is converted from the bytes separately in
    // DataFromDesktop.
    add(CF_TEXT, text);
    add(CF_LOCALE, text);
    add(CF_UNICODETEXT, text);
    // A BMP file is a DIB as it is: read first, when offered.
    const std::vector<std::string> pictures = Present(targets, {kBmp, "image/x-bmp", "image/x-MS-bmp", kPng});
    add(CF_DIB, pictures);
    add(CF_BITMAP, pictures);
    add(CF_PALETTE, pictures);
    add(CF_ENHMETAFILE, Present(targets, {kEmf, "image/x-emf"}));
    add(CF_HDROP, Present(targets, {kUriList}));
    // Serves only to probe whether an id has a name; RegisteredTarget fetches the name again to
    // fold it.
    char name[256];
    for (const std::string& target : targets) {
        // The prefix test spares other targets the walk below, which starts at the first
        // registered id and ends at the first id without a name.
        if (target.rfind("application/x-", 0) != 0)
            continue;
        // Only names registered in this process count, as Windows lists
        // another program's private format only under a name we know.
        for (UINT format = kFirstRegistered; GetClipboardFormatName(format, name, sizeof name) > 0;
             ++format) {
            // The lowest matching id not yet listed takes the target. If two registered names fold
            // alike, a target offered once goes to the lower id, and a repeat of it goes to the
            // next.
            if (RegisteredTarget(format) == target
                && std::none_of(formats.begin(), formats.end(),
                                [format](const IncomingFormat& f) { return f.format == format; })) {
                add(format, {target});
                break;
            }
        }
    }
    return formats;
}

}  // namespace platform::gtkhost
