// Serves the built page (build/web/site) the way a deployment should (deploy/nginx-game.conf
// does the same): each file pre-compressed at build time (web/finish.mjs) sent as Brotli or
// gzip when the browser takes it, with Content-Encoding and Vary; files named with their
// build's version (?v=...) kept by browsers for a year, everything else revalidated by ETag.
//
//   node web/serve.mjs SITE_DIR [PORT]      (scripts/web.sh runs it; web/check.mjs imports it)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// The encodings the browser accepts, best first among those with a file beside the original.
// A compressed copy older than its original is left alone (a rebuild the compression step did
// not follow).
function pickEncoding(file, accept) {
  const takes = (name) => new RegExp(`(^|[\\s,])${name}($|[\\s,;])`).test(accept || '');
  const fresh = (copy) => fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= fs.statSync(file).mtimeMs;
  if (takes('br') && fresh(file + '.br')) return ['br', file + '.br'];
  if (takes('gzip') && fresh(file + '.gz')) return ['gzip', file + '.gz'];
  return [null, file];
}

// Answers the request from the site folder; false when no such file is there.
export function serveStatic(site, req, res) {
  const url = new URL(req.url, 'http://127.0.0.1');
  const relative = path.normalize(decodeURIComponent(url.pathname)).replace(/^\/+/, '');
  const file = path.join(site, relative || 'index.html');
  if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) return false;
  const [encoding, sent] = pickEncoding(file, req.headers['accept-encoding']);
  const stat = fs.statSync(sent);
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': tag,
    'Vary': 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (req.headers['if-none-match'] === tag) {
    res.writeHead(304, headers);
    res.end();
    return true;
  }
  headers['Content-Length'] = stat.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else fs.createReadStream(sent).pipe(res);
  return true;
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const site = path.resolve(process.argv[2] || '.');
  const port = Number(process.argv[3] || 8080);
  http.createServer((req, res) => {
    if (!serveStatic(site, req, res)) {
      res.writeHead(404);
      res.end();
    }
  }).listen(port, '127.0.0.1');
}
