// The page's own pages, made when the page is built: the README and the
// docs as HTML (their links to one another turned to the HTML pages, their
// links to the code to the source pages), a page of each program's source,
// the licence as text, and the widget as a classic script, which loads
// from a file:// address where a module does not.
//   node pages.mjs SOURCE-TREE NPM-FOLDER PAGE-FOLDER
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [tree, npmFolder, page] = process.argv.slice(2);
const { Marked } = await import(pathToFileURL(join(npmFolder, "node_modules/marked/lib/marked.esm.js")));

// The folders of the code with a page of their own: each program, the
// digit strings two of them share, and the examples of one's own programs.
const sourceFolders = ["dealhand", "packchars", "unpackchars", "typeviews", "binstr", "examples"];
const sourceFile = /^(?!.*_(test|fuzz)\.cpp$)(?!exhausted).*\.(h|cpp)$/;

function escaped(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// A page of the page's folder, `up` the way back to its top.
function document(title, body, up) {
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escaped(title)} · Cards and bits</title>
<link rel="icon" href="${up}favicon.svg">
<link rel="stylesheet" href="${up}page.css">
</head>
<body class="text">
<header><a href="${up}index.html">Cards and bits: the programs in your browser</a></header>
<main>
${body}
</main>
</body>
</html>
`;
}

// Where a link of a Markdown file in `from` ("" the top, "docs") leads in
// the page's folder; null for a file of the tree with no page.
function pageLink(href, from) {
  if (/^[a-z]+:|^#/.test(href)) return href;
  const [path, fragment] = href.split("#");
  const resolved = join(from, path).replace(/\/$/, "");
  const hash = fragment ? `#${fragment}` : "";
  const up = from ? "../" : "";
  if (resolved === "README.md") return `${up}readme.html${hash}`;
  if (resolved === "LICENSE") return `${up}LICENSE.txt`;
  let found = /^docs\/([\w-]+)\.md$/.exec(resolved);
  if (found) return `${up}docs/${found[1]}.html${hash}`;
  if (/^docs\/[\w-]+\.png$/.test(resolved)) return `${up}${resolved}`;
  found = /^([\w-]+)(?:\/(.+))?$/.exec(resolved);
  if (found && sourceFolders.includes(found[1]))
    return `${up}source/${found[1]}.html${found[2] ? `#${found[2]}` : ""}`;
  return null;
}

function markdownPage(file, from) {
  const markdown = new Marked({
    walkTokens(token) {
      if (token.type !== "link" && token.type !== "image") return;
      const href = pageLink(token.href, from);
      if (href !== null) {
        token.href = href;
      } else {
        // A file of the tree the page does not hold: its name alone.
        token.type = "codespan";
        token.text = escaped(token.text);
      }
    },
  });
  const text = readFileSync(join(tree, file), "utf8");
  const title = /^# (.*)$/m.exec(text)?.[1] ?? file;
  return document(title, markdown.parse(text), from ? "../" : "");
}

function sourcePage(folder) {
  const files = readdirSync(join(tree, folder)).filter((name) => sourceFile.test(name)).sort();
  const list = files.map((name) => `<li><a href="#${name}">${name}</a></li>`).join("\n");
  const sections = files.map((name) => `<section>
<h2 id="${name}">${folder}/${name}</h2>
<pre><code>${escaped(readFileSync(join(tree, folder, name), "utf8"))}</code></pre>
</section>`).join("\n");
  return document(`${folder}/`, `<h1>The source of ${folder}/</h1>
<p>The files of the folder <code>${folder}/</code> that make the program, its tests
aside.</p>
<ul>
${list}
</ul>
${sections}`, "../");
}

// The widget's module as a classic script: its one export, the class
// Terminal, made a global.
function widgetScript() {
  const module = readFileSync(join(npmFolder, "node_modules/@xterm/xterm/lib/xterm.mjs"), "utf8");
  const exported = /export\s*\{\s*([\w$]+)\s+as\s+Terminal\s*\}\s*;?/;
  const found = exported.exec(module);
  if (!found) throw new Error("xterm.mjs: no export of Terminal found");
  const body = module.replace(exported, `window.Terminal=${found[1]};`)
    .replace(/\n\/\/# sourceMappingURL=.*\n?$/, "\n");
  return `(()=>{${body}})();\n`;
}

mkdirSync(join(page, "docs"), { recursive: true });
mkdirSync(join(page, "source"), { recursive: true });
writeFileSync(join(page, "readme.html"), markdownPage("README.md", ""));
for (const name of readdirSync(join(tree, "docs"))) {
  if (name.endsWith(".md"))
    writeFileSync(join(page, "docs", name.replace(/\.md$/, ".html")), markdownPage(`docs/${name}`, "docs"));
  else if (name.endsWith(".png"))
    copyFileSync(join(tree, "docs", name), join(page, "docs", name));
}
for (const folder of sourceFolders)
  writeFileSync(join(page, "source", `${folder}.html`), sourcePage(folder));
copyFileSync(join(tree, "LICENSE"), join(page, "LICENSE.txt"));
writeFileSync(join(page, "xterm.js"), widgetScript());
