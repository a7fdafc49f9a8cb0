// A WebAssembly module's code as a classic script, which sets the global
// programsCode to its bytes in base64.
//   node code-script.mjs MODULE.wasm SCRIPT.js
import { readFileSync, writeFileSync } from "node:fs";

const [module, script] = process.argv.slice(2);
writeFileSync(script, `"use strict";\nvar programsCode = "${readFileSync(module).toString("base64")}";\n`);
