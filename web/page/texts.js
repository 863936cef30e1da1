// Every text of the page's own, in the window's Japanese. The core's texts (its failures, the
// converter's lines, the titles) come from the core as they stand.

// The core's title of the window's error box, once the core has told it.
let applicationTitle = "";

export function UseCoreFacts(facts) {
  applicationTitle = facts.applicationTitle;
}

// The window's error box: its title, then the failure. Without a core, there is no title.
export const Failure = (text) => (applicationTitle ? `${applicationTitle}: ${text}` : text);

export const OnLine = (line, text) => `${line} 行目: ${text}`;
export const Count = (count) => `${count} 件`;

export const ChooseFirst =
  "平面データのファイルが選ばれていません。先に［参照…］（またはファイル名欄のダブルクリック）でファイルを選んでください。";
export const Unreadable = (name) =>
  `ファイル「${name}」を読み込めません。移動または削除されたか、読み取りの権限がありません。もう一度選んでください。`;
export const NoNodesHeader =
  "ファイルの 1 行目が NODES ではないため、節点を読まずに全行を要素として読みました。以下のメッセージはそのためです。先頭にバイト順マーク（BOM）などの余分な文字がないか確かめてください。";
export const NoLines = "ファイルが空です（読める行が 1 行もありません）。選んだファイルが正しいか確かめてください。";
export const DotName = (name) =>
  `ファイル名が「${name}」になります。「.」で始まる名前は、ブラウザーによっては保存されないか、別の名前に変えられます。`;
export const NothingToPlot = "要素がないため、図化用のデータは空です。保存しません。";
export const Saved = (name) => `${name} を保存しました。`;
export const Downloaded = (name) =>
  `${name} をダウンロードフォルダーに保存しました。同じ名前のファイルがすでにあると、ブラウザーが「${name.replace(/(\.[^.]*)?$/, "(1)$1")}」のような別の名前を付けます。`;
export const Unexpected = "予期しないエラーが起きました。ページを開き直してください";
export const NoCore =
  "このブラウザーでは動きません。Edge または Chrome 95 以降、Firefox 100 以降、Safari 15.2 以降で開いてください";

// The save picker's filter for a file that the core named, by its extension.
const FileDescriptions = {
  TXT: "解析用データ", PLT: "図化用データ", vtu: "ParaView 用メッシュ", msh: "Gmsh 用メッシュ", groups: "境界グループの節点一覧",
  csv: "節点表",
};
export const FileType = (name) => {
  const extension = name.slice(name.lastIndexOf(".") + 1);
  return { description: FileDescriptions[extension] ?? extension, extension: `.${extension}` };
};

// The 容量 box's tip.
export const CapacityHint = ({ smallestCapacity, largestCapacity, defaultCapacity, pageLimit }) =>
  `立体メッシュの節点数と要素行数の上限（それぞれ ${smallestCapacity}～${largestCapacity}、既定値 ${defaultCapacity}）。このページで扱えるのは ${pageLimit} までです`;

export const NoWebGL = "このブラウザーでは立体図を描けません（WebGL が使えません）。変換と保存はそのまま使えます。";
export const Layer = (layer) => `第 ${layer} 層`;
export const NumbersLeftOut = "番号が重なる所は省いています。ホイールで拡大すると、省いた番号も表示されます。";
export const TooManyNumbers = (most) =>
  `画面内の節点と要素が多すぎるため、番号を表示していません。ホイールで拡大し、画面内の番号が ${most} 個以下になると表示されます。`;
export const OuterEdgesOnly = (all, shown) =>
  `辺が ${all} 本と多く、すべて描くとこのブラウザーでは滑らかに回せないため、外周の辺と各層の境の外形（${shown} 本）だけを描いています。`;
// A boundary group by its place in the core's list: the section's own face, the last layer's far
// face, then the outline's runs, each with its end nodes. The files keep the core's names.
export const GroupName = (group, index) =>
  (index === 0 ? "前面（断面）" : index === 1 ? "背面（最後の層の奥）"
    : group.run !== undefined ? `側面 ${group.run}（節点 ${group.first}～${group.last}）` : group.name);
