// Every text of the page's own, in the window's Japanese. The core's texts (its failures and
// the converter's lines) come from the core as they stand.

export const ApplicationTitle = "断面データを立体的にコピーする";

// The window's error box: its title, then the failure.
export const Failure = (text) => `${ApplicationTitle}: ${text}`;

export const OnLine = (line, text) => `${line} 行目: ${text}`;
export const Count = (count) => `${count} 件`;

export const ChooseFirst =
  "平面データのファイルが選ばれていません。先に 参照… (またはファイル名の欄をダブルクリック) でファイルを選んでください。";
export const Unreadable = (name) =>
  `ファイル "${name}" を読み込めません。移動、削除されたか、読む権限がありません。もう一度選んでください。`;
export const NoNodesHeader =
  "ファイルの 1 行目が NODES ではありません。節点を読まずに要素として読みました (先頭にバイト順マーク (BOM) などがないか確かめてください)";
export const DotName = (name) =>
  `ファイル名が "${name}" になります。「.」で始まる名前はブラウザーによっては保存されないか、別の名前に変えられます。`;
export const NothingToPlot = "図化用のデータが空なので保存しません。先に 変換 してください。";
export const Unexpected = "予期しないエラーが起きました。ページを開き直してください";
export const NoCore =
  "このブラウザーでは動きません。Edge または Chrome 95 以降、Firefox 100 以降、Safari 15.2 以降で開いてください";

export const SolverFileType = { description: "解析用データ", extension: ".TXT" };
export const PlotFileType = { description: "図化用データ", extension: ".PLT" };
const ExportDescriptions = { vtu: "ParaView 用メッシュ", msh: "Gmsh 用メッシュ", groups: "境界グループの節点一覧" };
export const ExportFileType = (extension) => ({ description: ExportDescriptions[extension], extension: `.${extension}` });

export const NoWebGL = "このブラウザーでは立体図を描けません (WebGL が使えません)。変換と保存はそのまま使えます。";
export const Layer = (layer) => `第 ${layer} 層`;
export const OuterEdgesOnly = (all, shown) =>
  `辺が ${all} 本と多く、このブラウザーではすべて描くと滑らかに回せないため、外周の辺と各層の境の外形 (${shown} 本) だけを描いています。`;
