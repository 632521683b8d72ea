#ifndef FELBONTO_KIT_CSV_READER_H_
#define FELBONTO_KIT_CSV_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values as RFC 4180 has them: fields separated by commas,
// records by CR LF or LF; a field in double quotes may hold commas, line
// ends and doubled quotes. Spreadsheets also write a UTF-8 byte-order mark
// before the first record, which is no part of it.
struct csv_record {
  std::vector<std::string> fields;
  // The input line the record starts on, from 1.
  std::size_t line = 0;
  // A quote inside an unquoted field, or text after a closing quote: the
  // fields are as far as they could be read, and mean nothing reliable.
  bool malformed = false;
};

// Why a text is no CSV at all. A quote that never closes takes the rest of
// the file into one field, so no record after it can be told apart; a NUL
// byte does not occur in text.
enum class csv_error { none, unclosed_quote, nul_byte };

struct csv_document {
  std::vector<csv_record> records;
  csv_error error = csv_error::none;
  // The line where the error starts, from 1.
  std::size_t error_line = 0;
};

// Every record of `text`, in order. An empty line holds no record and is
// skipped, so a file may end with a line end or not.
csv_document read_csv(std::string_view text);

// One field as RFC 4180 writes it: in quotes, inner quotes doubled, when it
// holds a comma, a quote or a line end; as it is otherwise.
std::string csv_field(std::string_view value);

#endif  // FELBONTO_KIT_CSV_READER_H_
