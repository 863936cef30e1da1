// A drawing's texts as one string and where each of them ends in it: a browser hands the page
// one string at once, where taking in a big section's 200,000 strings one by one holds the page
// for a tenth of a second. TextAt takes one out.
export function DrawnTexts(texts) {
  const ends = new Int32Array(texts.length);
  let end = 0;
  texts.forEach((text, i) => {
    end += text.length;
    ends[i] = end;
  });
  return { all: texts.join(""), ends };
}

export const TextAt = ({ all, ends }, i) => all.slice(i === 0 ? 0 : ends[i - 1], ends[i]);
