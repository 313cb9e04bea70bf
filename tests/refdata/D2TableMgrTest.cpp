/*
 * Feeds hand-written text to D2TableMgr and compares the parsed rows and the logged errors. A
 * table has a line of column names and a line number from which rows start, both given by the
 * caller; each row is stored under its first cell. The tests cover how lines are cut and counted,
 * how cells are trimmed and padded, and which rows are dropped with a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refdata/D2TableMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using namespace std::string_literals;

class D2TableMgrTest : public test::PinloopTest {
 protected:
  ParsedTable Parse(std::string_view text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

  std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    for (const auto& line : Logs().Lines()) {
      if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
  }
};

// Keeps the order of table.rows, so comparing the result checks the row order as well as the
// identities.
std::vector<std::string> Identities(const ParsedTable& table) {
  std::vector<std::string> ids;
  for (const auto& [id, row] : table.rows) ids.push_back(id);
  return ids;
}

// The cells of the named columns, "<none>" where the row has no such column.
std::vector<std::string> Cells(const TableRow& row, const std::vector<std::string>& columns) {
  std::vector<std::string> cells;
  for (const std::string& column : columns) {
    const std::string* cell = row.Find(column);
    // A separate marker keeps an absent column apart from a cell that is present but empty.
    cells.push_back(cell == nullptr ? "<none>" : *cell);
  }
  return cells;
}

// Errors lists the full text of each expected error in order; an empty list demands that none is
// logged.
struct ParseCase {
  const char* name;
  std::string text;
  std::vector<std::string> identities;
  std::vector<std::string> errors;
};

TEST_F(D2TableMgrTest, CutsLinesAndRowsAsTheFormatSays) {
  const std::vector<ParseCase> cases = {
      {"bare line feeds", "types\nIndex\tName\n1\ta\n2\tb\n", {"1", "2"}, {}},
      {"CR LF endings", "types\r\nIndex\tName\r\n1\ta\r\n2\tb\r\n", {"1", "2"}, {}},
      {"no final line feed", "types\nIndex\tName\n1\ta", {"1"}, {}},
      // Empty pieces between bare line feeds are no lines: the header is still line 2.
      {"blank LF lines are not counted", "types\n\n\nIndex\tName\n\n1\ta\n", {"1"}, {}},
      // A CR-only piece is a line: line 2 is blank, line 3 arrives before any header.
      {"blank CRLF line is counted",
       "types\r\n\r\nIndex\tName\r\n1\ta\r\n",
       {},
       {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
      {"white-space line is skipped but numbered", "types\nIndex\tName\n \t \n1\ta\n", {"1"}, {}},
      {"row without tabs under a two-column header", "types\nIndex\tName\n1\n", {}, {"这是一个空行,表:t , 行:3"}},
      {"header line blank", "types\n   \n1\ta\n2\tb\n", {}, {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
      {"duplicate identity keeps the first",
       "types\nIndex\tName\n1\ta\n1\tb\n2\tc\n",
       {"1", "2"},
       {"An item with the same key has already been added. 表:t , 键:1 , 行:4"}},
      {"identity is the first piece as cut", "types\nIndex\tName\n 1\ta\n1\tb\n", {" 1", "1"}, {}},
      {"one-column table takes rows without tabs", "types\nIndex\n1\n2\n", {"1", "2"}, {}},
      {"empty text", "", {}, {}},
      {"header only", "types\nIndex\tName\n", {}, {}},
      {"carriage returns only", "\r\r\r\r", {}, {}},
      {"line without any tab or line feed", "just one line of text", {}, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Logs().Clear();
    const ParsedTable table = Parse(c.text);
    EXPECT_EQ(Identities(table), c.identities);
    EXPECT_EQ(ErrorLines(), c.errors);
  }
}

TEST_F(D2TableMgrTest, HeaderAndDataFollowTheGivenLineNumbers) {
  const ParsedTable table = D2TableMgr::LoadTableByText("t", "Index\tName\n1\ta\n2\tb\n", 1, 2);
  EXPECT_EQ(Identities(table), (std::vector<std::string>{"1", "2"}));

  Logs().Clear();
  // The rows come before the header line, which the text never reaches. Both lines are dropped,
  // yet one message is logged.
  const ParsedTable none = D2TableMgr::LoadTableByText("t", "Index\tName\n1\ta\n", 3, 1);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 3), name: t"}));
}

TEST_F(D2TableMgrTest, CellsAreTrimmedPaddedAndLaterDuplicateColumnsWin) {
  // Row 7 lacks its fourth cell and gets an empty one. Row 8 has no tab and is dropped, and the
  // fifth cell of row 9 has no column to go to.
  const ParsedTable table = Parse("types\n Index \tName\tName\tEmpty\n7\t first \t second \r\n8\n9\ta\tb\tc\textra\n");
  ASSERT_EQ(Identities(table), (std::vector<std::string>{"7", "9"}));
  const TableRow& seven = *table.Find("7");
  const std::vector<std::string> columns{"Index", "Name", "Empty", "extra", " Index "};
  // The second "Name" column overrides the first. " Index " is not found, because column names are
  // stored trimmed.
  EXPECT_EQ(Cells(seven, columns), (std::vector<std::string>{"7", "second", "", "<none>", "<none>"}));
  const TableRow& nine = *table.Find("9");
  EXPECT_EQ(Cells(nine, columns), (std::vector<std::string>{"9", "b", "c", "<none>", "<none>"}));
  EXPECT_EQ(table.Find("8"), nullptr);
}

TEST_F(D2TableMgrTest, CrLfFileParsesLikeLfFile) {
  // The row "2" ends in an empty cell, so with CR LF endings that cell holds just the carriage
  // return and must still come out empty.
  const std::string lf = "int\tstring\nIndex\tName\tSpeed\n1\tone\t1.5\n2\ttwo\t\n3\t\t3\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? "\r\n"s : std::string(1, c);
  const ParsedTable a = Parse(lf);
  const ParsedTable b = Parse(crlf);
  // Must be an ASSERT: the loop below indexes both tables with the same i and relies on equal row
  // counts.
  ASSERT_EQ(Identities(a), Identities(b));
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const std::vector<std::string> columns{"Index", "Name", "Speed"};
    EXPECT_EQ(Cells(a.rows[i].second, columns), Cells(b.rows[i].second, columns));
  }
}

TEST_F(D2TableMgrTest, OddBytesAreCarriedAsText) {
  // The s suffix keeps the embedded NUL bytes, which a plain literal would be cut at. The last
  // row's identity is a single NUL byte.
  const std::string text = "x\nIndex\tName\n1\t\xff\xfe\x80\n"s + "2\tnul\0inside\n"s + "\0\t\0\n"s;
  const ParsedTable table = Parse(text);
  ASSERT_EQ(Identities(table), (std::vector<std::string>{"1", "2", "\0"s}));
  EXPECT_EQ(table.Find("1")->At("Name"), "\xff\xfe\x80");
  EXPECT_EQ(table.Find("2")->At("Name"), "nul\0inside"s);
}

TEST_F(D2TableMgrTest, LoadTableWithoutAssetIsEmptyAndNamesTablesByAsset) {
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
  // Its one row has no tab under two columns, so it is dropped and the message shows the asset's
  // name as the table name.
  const engine::TextAsset asset{"upgrade", "x\nIndex\tName\n1\n"};
  EXPECT_TRUE(D2TableMgr::LoadTable(&asset, 2, 3).empty());
  EXPECT_TRUE(Logs().Contains("这是一个空行,表:upgrade , 行:3"));
}

}  // namespace
}  // namespace pinloop
