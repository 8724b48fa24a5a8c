#pragma once

#include <cstdint>
#include <span>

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
// that still holds one is refused. Every fault throws DefinitionError with its line.
namespace streaming {

ObjectNode ParseDefinition(std::span<const std::uint8_t> bytes);

}  // namespace streaming
