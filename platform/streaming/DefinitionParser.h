#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "DefinitionTree.h"

// Parses a stored definition:
//
//   TForm1 Form1 {              // a block: class name, object name, then its lines
//     Left = 192                // integers, negative too
//     Caption = 'Form1'         // strings, '' for a quote
//     Color = clBtnFace         // identifiers
//     Font.Style = []           // sets of identifiers; dotted property names
//     TImage Image1 {           // nested blocks
//       Picture.Data = #12:...  // binary data: its length, a colon, then that many raw bytes
//     }
//   }
//
// One property per line. `@name` stands for binary data that the build puts in place; a definition
// that still holds one is refused, unless the caller asks for the places. Every fault throws
// DefinitionError with its line.
namespace streaming {

// An `@name` value: the picture's name, and the bytes from begin to end that `@name` takes.
struct Placeholder {
  std::string name;
  std::size_t begin = 0;
  std::size_t end = 0;
  int line = 0;
};

ObjectNode ParseDefinition(std::span<const std::uint8_t> bytes);
// Accepts `@name` values, each as empty binary data, and lists them in the order they stand.
ObjectNode ParseDefinition(std::span<const std::uint8_t> bytes,
                           std::vector<Placeholder>& placeholders);

}  // namespace streaming
