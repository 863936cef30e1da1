/* global SECTION3D_TEXTS_BEFORE_CORE */
// The page's own texts in the user's language, as the core's catalogue translates them (their
// list is web/PageTexts.h): the core hands them over at its start, by key, and a text with values
// comes as a format whose named placeholders are filled here, as the core fills its own. The
// texts shown where the core cannot start were taken from the core when the page was built.

let texts = SECTION3D_TEXTS_BEFORE_CORE;
// The core's title of the window's error box, once the core has told it.
let applicationTitle = "";

export function UseCoreFacts(facts) {
  applicationTitle = facts.applicationTitle;
  texts = facts.texts;
}

// The format with each "{name}" of the values replaced by its value; any other brace stays.
const Filled = (format, values) =>
  format.replace(/\{([^}]*)\}/g, (placeholder, name) => (Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : placeholder));

// The window's error box: its title, then the failure. Without a core, there is no title.
export const Failure = (text) => (applicationTitle ? `${applicationTitle}: ${text}` : text);

export const OnLine = (line, message) => Filled(texts.onLine, { line, message });
export const Count = (count) => Filled(count === 1 ? texts.count.one : texts.count.many, { count });

export const ChooseFirst = () => texts.chooseFirst;
export const Unreadable = (name) => Filled(texts.unreadable, { name });
export const NoNodesHeader = () => texts.noNodesHeader;
export const NoLines = () => texts.noLines;
export const DotName = (name) => Filled(texts.dotName, { name });
export const EmptyPlot = () => texts.emptyPlot;
export const PreviewCut = (failure) => Filled(texts.previewCut, { failure });
export const Saved = (name) => Filled(texts.saved, { name });
// The name that a browser gives a download whose name is taken: "a(1).TXT".
export const Downloaded = (name) => Filled(texts.downloaded, { name, renamed: name.replace(/(\.[^.]*)?$/, "(1)$1") });
export const Unexpected = () => texts.unexpected;
export const NoCore = () => texts.noCore;

// The save picker's filter for a file that the core named, by its extension.
export const FileType = (name) => {
  const extension = name.slice(name.lastIndexOf(".") + 1);
  return { description: texts.fileTypes[extension] ?? extension, extension: `.${extension}` };
};

// The 容量 box's tip.
export const CapacityHint = ({ smallestCapacity, largestCapacity, defaultCapacity, pageLimit }) =>
  Filled(texts.capacityHint,
    { smallest: smallestCapacity, largest: largestCapacity, default: defaultCapacity, limit: pageLimit });

export const NoWebGL = () => texts.noWebGL;
export const NoSolids = () => texts.noSolids;
export const BeyondView = () => texts.beyondView;
export const Layer = (layer) => Filled(texts.layer, { layer });
export const NumbersLeftOut = () => texts.numbersLeftOut;
export const TooManyNumbers = (most) => Filled(texts.tooManyNumbers, { most });
export const OuterEdgesOnly = (all, shown) => Filled(texts.outerEdgesOnly, { all, shown });
