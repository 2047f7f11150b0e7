// DOSBox-X says nothing when it refuses a configuration value (it keeps the
// one it had), and asking it (CONFIG -GET, CONFIG -WC) traps its WebAssembly
// build every few runs. So the settings are checked before the run against
// reference.conf, the configuration this DOSBox-X wrote with every setting
// it has and, in its comments, the values it takes ("Possible values: ...",
// where that list is whole).
"use strict";
const fs = require("fs");
const path = require("path");

const kReference = path.join(__dirname, "reference.conf");

// Map "section key" -> { values: [..] | null }.
function readReference() {
  const settings = new Map();
  const lines = fs.readFileSync(kReference, "utf8").split(/\r?\n/);
  let section = null;
  // First the keys of each section, then the comment lines that describe them.
  for (const line of lines) {
    const header = /^\[(.+)\]$/.exec(line.trim());
    if (header) section = header[1].toLowerCase();
    const pair = /^([^#=][^=]*?)\s*=/.exec(line);
    if (section && pair) settings.set(`${section} ${pair[1].trim().toLowerCase()}`, { values: null });
  }
  section = null;
  let current = null;
  for (const line of lines) {
    const header = /^\[(.+)\]$/.exec(line.trim());
    if (header) { section = header[1].toLowerCase(); current = null; continue; }
    const named = /^#\s*([^:#]+?):\s/.exec(line);
    if (section && named && settings.has(`${section} ${named[1].toLowerCase()}`)) {
      current = settings.get(`${section} ${named[1].toLowerCase()}`);
    }
    const possible = /Possible values:\s*(.*)$/.exec(line);
    // A list cut short (no closing full stop) says nothing.
    if (current && possible && possible[1].trim().endsWith(".")) {
      current.values = possible[1].trim().replace(/\.$/, "").split(/,\s*/).map((v) => v.toLowerCase());
    }
  }
  return settings;
}

// The settings DOSBox-X would refuse, as messages.
function refused(settings) {
  const reference = readReference();
  const problems = [];
  for (const { section, key, value } of settings) {
    const known = reference.get(`${section} ${key}`);
    if (!known) problems.push(`[${section}] ${key} is not a setting of DOSBox-X`);
    // A value of several words (cycles=fixed 3000) is listed by its first.
    else if (known.values && !known.values.includes(value.trim().split(/\s+/)[0].toLowerCase())) {
      problems.push(`[${section}] ${key}=${value} is refused: it takes ${known.values.join(", ")}`);
    }
  }
  return problems;
}

module.exports = { refused };
