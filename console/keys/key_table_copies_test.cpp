// Every copy of the PC key table that is not made from pc_keys.def is
// checked against it: the table of docs/keys-and-terminal.md, that of
// getch(3cards), the page's key map in web/keys.js and its key bar.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fields of pc_keys.def these tests compare; `vk` and `scan` are dropped by the macro below.
// An empty `tmux` keeps a key out of the two printed tables, an empty `browser` out of the page's
// maps.
struct Key {
  std::string name, tmux, browser;
  std::vector<int> codes;  // plain, Shift, Ctrl, Alt
  std::string sequences;
};

const Key kKeys[] = {
#define KEY(name, tmux, browser, vk, scan, plain, shift, ctrl, alt, sequences) \
  {#name, tmux, browser, {plain, shift, ctrl, alt}, sequences},
#include "console/keys/pc_keys.def"
#undef KEY
};

// A path that cannot be opened gives an empty string, not an error: it shows later as a table
// without rows, a map without entries or a key bar without buttons.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Empty parts are kept, so "a||b" by "|" gives "a", "" and "b", and an empty text gives one empty
// part: callers may read the first part unasked. `by` must not be empty, or `at` would never
// advance.
std::vector<std::string> split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(by, at);
    parts.push_back(text.substr(at, end - at));
    if (end == std::string::npos) return parts;
    at = end + by.size();
  }
}

// Only spaces go; a tab or a carriage return stays.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "F1..F10", "Home, Up, PgUp", "59..68", "71, 72, 73": each item.
std::vector<std::string> items(const std::string& cell) {
  std::vector<std::string> out;
  for (const std::string& item : split(trimmed(cell), ", ")) {
    std::smatch range;
    // The back-reference asks for the same letters at both ends: "F1..F10" has the prefix "F" and
    // runs from 1 to 10, "59..68" has an empty one. An item of another form is kept whole.
    if (std::regex_match(item, range, std::regex("([A-Za-z]*)([0-9]+)\\.\\.\\1([0-9]+)"))) {
      for (int n = std::stoi(range[2]); n <= std::stoi(range[3]); ++n)
        out.push_back(range[1].str() + std::to_string(n));
    } else {
      out.push_back(item);
    }
  }
  return out;
}

// A table's rows of cells (key, plain, Shift, Ctrl, Alt) as each key's
// four codes.
std::map<std::string, std::vector<int>> codesOfTable(
    const std::vector<std::vector<std::string>>& rows) {
  std::map<std::string, std::vector<int>> codes;
  for (const auto& cells : rows) {
    EXPECT_EQ(cells.size(), 5u) << cells[0];
    // A row of another width is reported, then skipped, since the loop below reads cells 1 to 4
    // without a check.
    if (cells.size() != 5) continue;
    const std::vector<std::string> names = items(cells[0]);
    std::vector<std::vector<std::string>> columns;
    // "as plain" repeats the codes of the first column, which is why the columns are read from the
    // left and the plain one must list its codes itself.
    for (int column = 1; column < 5; ++column)
      columns.push_back(trimmed(cells[column]) == "as plain" ? columns[0] : items(cells[column]));
    // Item i of each column belongs to name i: "Home, Up" beside "71, 72" gives Home 71 and Up 72.
    // With the columns as the inner loop a key's codes come out in the order of Key::codes. A
    // column too short gives -1, which keeps the later codes in place; a key listed twice gets
    // eight codes and so fails the comparison.
    for (std::size_t i = 0; i < names.size(); ++i)
      for (const auto& column : columns)
        codes[names[i]].push_back(i < column.size() ? std::stoi(column[i]) : -1);
  }
  return codes;
}

std::map<std::string, std::vector<int>> tableKeys() {
  std::map<std::string, std::vector<int>> codes;
  for (const Key& key : kKeys)
    if (!key.tmux.empty()) codes[key.name] = key.codes;
  return codes;
}

TEST(KeyTableCopies, TheDocsTableIsTheTable) {
  std::vector<std::vector<std::string>> rows;
  bool inTable = false;
  for (const std::string& line : split(readFile(DOCS_KEYS_PATH), "\n")) {
    const std::string row = trimmed(line);
    if (row == "| key | plain | Shift | Ctrl | Alt |")
      inTable = true;
    else if (inTable && row.empty())
      break;
    else if (inTable && row.rfind("|---", 0) != 0) {
      // The outer bars are cut off first, as splitting with them would add an empty cell at each
      // end and make seven cells of five.
      std::vector<std::string> cells = split(row.substr(1, row.size() - 2), "|");
      rows.push_back(cells);
    }
  }
  EXPECT_EQ(codesOfTable(rows), tableKeys());
}

TEST(KeyTableCopies, TheManualsTableIsTheTable) {
  std::vector<std::vector<std::string>> rows;
  bool inTable = false;
  // The lines are compared untrimmed here, and the cells are parted by tabs; codesOfTable trims
  // the spaces within them.
  for (const std::string& line : split(readFile(GETCH_PAGE_PATH), "\n")) {
    if (line == "key\tplain\tShift\tCtrl\tAlt")
      inTable = true;
    else if (inTable && line == ".TE")
      break;
    else if (inTable)
      rows.push_back(split(line, "\t"));
  }
  EXPECT_EQ(codesOfTable(rows), tableKeys());
}

// web/keys.js sends each key as xterm's CSI form: CSI 1 ; modifier and
// the letter of a key that has one, else CSI number ; modifier ~.
TEST(KeyTableCopies, ThePagesKeyMapIsTheTable) {
  // What the script should hold, by the browser's name for the key. The letters keep their quotes
  // because mapNamed returns values as the script writes them.
  std::map<std::string, std::string> lettered, numbered;
  for (const Key& key : kKeys) {
    if (key.browser.empty()) continue;
    std::smatch form;
    for (const std::string& sequence : split(key.sequences, " ")) {
      // The whole sequence has to match, so one with a "+shift" or "@rxvt" mark, or an SS3 one
      // such as "OP", counts for neither map. A letter ends the search.
      if (std::regex_match(sequence, form, std::regex("\\[([A-Z])"))) {
        lettered[key.browser] = "\"" + form[1].str() + "\"";
        break;
      }
      // Of several numbers the first is kept.
      if (!numbered.count(key.browser) &&
          std::regex_match(sequence, form, std::regex("\\[([0-9]+)~")))
        numbered[key.browser] = form[1];
    }
    // A number may have been noted before the letter was found; the key must then stand in
    // `lettered` alone.
    if (lettered.count(key.browser)) numbered.erase(key.browser);
  }
  const std::string script = readFile(PAGE_KEYS_PATH);
  // Reads an object literal out of the script's text, up to its first closing brace. A name that
  // is not found gives an empty map.
  const auto mapNamed = [&](const std::string& name) {
    std::map<std::string, std::string> map;
    std::smatch object;
    if (!std::regex_search(script, object, std::regex("const " + name + " = \\{([^}]*)\\}")))
      return map;
    // Held in a variable because the iterators below point into it while they run.
    const std::string body = object[1];
    const std::regex entry("([A-Za-z0-9]+): (\"[^\"]*\"|[0-9]+)");
    for (auto at = std::sregex_iterator(body.begin(), body.end(), entry);
         at != std::sregex_iterator(); ++at)
      map[(*at)[1]] = (*at)[2];
    return map;
  };
  EXPECT_EQ(mapNamed("lettered"), lettered);
  EXPECT_EQ(mapNamed("numbered"), numbered);
}

// The page's key bar names its keys without a character as the browser
// does, as the table has them.
TEST(KeyTableCopies, TheKeyBarsKeysAreTheTables) {
  std::set<std::string> browserNames;
  // Keys without a browser name add an empty string, which matches no button: the pattern below
  // asks for at least one character.
  for (const Key& key : kKeys) browserNames.insert(key.browser);
  const std::string page = readFile(PAGE_PATH);
  const std::regex button("data-key=\"([A-Za-z0-9]+)\"");
  int named = 0;
  for (auto at = std::sregex_iterator(page.begin(), page.end(), button);
       at != std::sregex_iterator(); ++at) {
    const std::string key = (*at)[1];
    if (key == "Escape" || key == "Tab" || key == "Enter") continue;  // they type a character
    EXPECT_TRUE(browserNames.count(key)) << key << " is not in pc_keys.def";
    ++named;
  }
  // Without this, a page that could not be read would pass, the loop having checked nothing.
  EXPECT_GT(named, 0) << "no key bar found";
}

}  // namespace
