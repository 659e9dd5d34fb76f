// Runs the l1-path-finder planner on the grid and queries that bench_pathfinding hands over, timing
// every query inside Node.js: node l1pf_peer.js input.json output.json
// input:  {width, height, cells: "0101..." (x * height + y, "1" = blocked), queries: [[sx, sy, gx, gy]...], passes}
// output: {preprocessMs, microseconds: [fastest pass per query], distances: [path length or -1]}
'use strict';
const fs = require('fs');
const ndarray = require('ndarray');
const createPlanner = require('l1-path-finder');

const input = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const cells = new Uint8Array(input.width * input.height);
for (let i = 0; i < cells.length; ++i) cells[i] = input.cells.charCodeAt(i) === 49 ? 1 : 0;
const grid = ndarray(cells, [input.width, input.height]);

const built = process.hrtime.bigint();
const planner = createPlanner(grid);
const preprocessMs = Number(process.hrtime.bigint() - built) / 1e6;

const path = [];
const microseconds = new Array(input.queries.length).fill(Infinity);
const distances = new Array(input.queries.length).fill(-1);
for (let pass = 0; pass < input.passes; ++pass) {
  input.queries.forEach(([sx, sy, gx, gy], i) => {
    path.length = 0;
    const begin = process.hrtime.bigint();
    const distance = planner.search(sx, sy, gx, gy, path);
    const elapsed = Number(process.hrtime.bigint() - begin) / 1e3;
    if (elapsed < microseconds[i]) microseconds[i] = elapsed;
    distances[i] = Number.isFinite(distance) ? distance : -1;
  });
}
fs.writeFileSync(process.argv[3], JSON.stringify({preprocessMs, microseconds, distances}));
