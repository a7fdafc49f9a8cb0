// A static server of one folder on 127.0.0.1, at a port the system
// chooses; prints "serving PORT" once it listens.
//   node serve.mjs FOLDER
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const folder = process.argv[2];
// The types a plain static server gives; any other file is bytes to it.
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                ".png": "image/png", ".svg": "image/svg+xml", ".ico": "image/x-icon",
                ".txt": "text/plain" };

createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
  const file = join(folder, path.endsWith("/") ? path + "index.html" : path);
  try {
    const body = await readFile(file);
    response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
}).listen(0, "127.0.0.1", function () {
  console.log(`serving ${this.address().port}`);
});
