// The page's own texts, which neither the window nor the converter has: English and marked for the
// catalogue like every text we add, and shown in the user's language (the page's is Japanese).
// The core puts some into its answers itself; the page's scripts take the rest from
// section3d_start, by key, and fill the named placeholders of those with values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mesh/texts/ReportTexts.h"
#include "mesh/texts/Translation.h"
#include "web/Json.h"

namespace section3d::PageTexts {

// The page's capacity box: a text that is not a capacity, and a conversion beyond what the page
// can hold, which the converter can do.
std::string NotACapacity(std::string_view text);
std::string BeyondPageLimit(std::int32_t limit);
// The page's 図化用 and exports work on the last conversion of the file on screen alone.
std::string ConvertFirst();
// What the page can tell beside a described low-level failure: a file read to its end before
// its element lines ("…インデックスが範囲を超えています (N)", N its lines), cut short by a NUL
// byte on a line, or a preview that cannot be scaled or placed (FindPreviewObstacle).
std::string EndsBeforeElements(std::int32_t lineCount);
std::string CutByNulByte(std::int32_t line);
std::string PreviewWithoutWidth();
std::string PreviewWithoutHeight();
std::string ElementWithoutCorners(std::int32_t element);
// The check box that the line after the solids bent by three digits names as the way out, as the
// converter names its --precise; the page's label says the same words.
std::string PreciseBox();
// The capacity box as the lines about the capacity name it, where the converter names
// --capacity; the page's label says the same word.
std::string CapacityBox();

// A text of the page's scripts under its key.
struct KeyedText {
  const char* Key;
  const char* Text;
};

inline constexpr KeyedText ScriptTexts[] = {
    // TRANSLATORS: the page lists the reader's {message} about line {line} of the chosen file.
    {"onLine", Marked("line {line}: {message}")},
    {"chooseFirst", ReportTexts::NoFileChosen},
    {"unreadable", Marked("Cannot read the file \"{name}\". It was moved or deleted, or it may "
                          "not be read. Choose it again.")},
    {"noNodesHeader",
     Marked("The first line of the file is not NODES, so every line was read as an element and "
            "no node was read. The messages below come from that. Check that the file does not "
            "start with extra characters such as a byte order mark (BOM).")},
    {"noLines", Marked("The file is empty (not one line can be read). Check that the chosen file "
                       "is the right one.")},
    // TRANSLATORS: {name} is the name that the page saves the solver input file under.
    {"dotName", Marked("The file will be named \"{name}\". Some browsers do not save a name that "
                       "starts with \".\", or give it another name.")},
    // TRANSLATORS: after 図化用 saved a plot data file of no byte, as the converter writes it.
    {"emptyPlot", Marked("There is no layer or no element, so the saved plot data is empty "
                         "(0 bytes).")},
    // TRANSLATORS: under the preview that stopped at {failure}, the error box's text.
    {"previewCut", Marked("The picture is drawn only in part: drawing it stopped at "
                          "\"{failure}\". Converting does not depend on it.")},
    {"saved", Marked("Saved {name}.")},
    // TRANSLATORS: {renamed} is {name} as a browser renames a file whose name is taken:
    // "section(1).TXT".
    {"downloaded", Marked("Saved {name} in the downloads folder. Where a file of that name is "
                          "there already, the browser gives it another name, such as "
                          "\"{renamed}\".")},
    {"unexpected", Marked("An unexpected error occurred. Open the page again.")},
    // TRANSLATORS: shown by a browser that cannot run the page's core; the page takes it from
    // the core when it is built.
    {"noCore", Marked("This browser cannot run the page. Open it in Edge or Chrome 95 or later, "
                      "Firefox 100 or later, or Safari 15.2 or later.")},
    // TRANSLATORS: the tip of the page's 容量 box; {default} is the capacity when the box is
    // left as it is, {limit} the most that the page itself holds.
    {"capacityHint", Marked("The most nodes and element rows of the layered mesh ({smallest} to "
                            "{largest} each, {default} as given). This page handles up to "
                            "{limit}.")},
    {"noWebGL", Marked("This browser cannot draw the 3-D view (WebGL is not available). "
                       "Converting and saving work as they do without it.")},
    // TRANSLATORS: written over the empty 3-D view after a conversion of no layer or no element.
    {"noSolids", Marked("The conversion made no solid (there is no layer or no element), so the "
                        "3-D view has nothing to draw.")},
    // TRANSLATORS: written over the empty 3-D view of a mesh with coordinates near 1e300, say.
    {"beyondView", Marked("The coordinates are too large or too far apart for the 3-D view to "
                          "draw. The saved files are not affected.")},
    // TRANSLATORS: an entry of the 3-D view's legend of the layers' colours.
    {"layer", Marked("layer {layer}")},
    {"numbersLeftOut", Marked("Numbers where they would overlap are left out. Zooming in with "
                              "the wheel shows them too.")},
    {"tooManyNumbers", Marked("There are too many nodes and elements on screen to show their "
                              "numbers. Zoom in with the wheel: they show once {most} numbers or "
                              "fewer are on screen.")},
    {"outerEdgesOnly", Marked("The mesh has {all} edges, too many for this browser to turn "
                              "smoothly with all of them drawn, so only the outer edges and the "
                              "outlines between the layers ({shown} edges) are drawn.")},
};

// The texts of the page's scripts with a count in them, under their keys.
struct KeyedPlural {
  const char* Key;
  PluralText Text;
};

inline constexpr KeyedPlural ScriptPlurals[] = {
    // TRANSLATORS: how many messages the page's box of messages lists.
    {"count", MarkedPlural("{count} message", "{count} messages")},
};

// What each file that the page saves holds, by its extension: the save dialog's filter.
inline constexpr KeyedText FileTypes[] = {
    {"TXT", Marked("solver input data")},         {"PLT", Marked("plot data")},
    {"vtu", Marked("mesh for ParaView")},         {"msh", Marked("mesh for Gmsh")},
    {"groups", Marked("boundary groups' nodes")}, {"csv", Marked("node table")},
};

// The texts of the page's scripts in the user's language, as a JSON object by key: each text, a
// plural text as {"one", "many"}, and "fileTypes" by extension.
void WriteScriptTexts(web::JsonWriter& json);

}  // namespace section3d::PageTexts
