#pragma once
// "Save.json": one JSON object on one line, no whitespace, every member of the record in
// declaration order (private ones with their m_ prefix), `[]` for empty lists, UTF-8 text, no
// trailing newline.
//
// Reading starts from a record with defaults and copies each member whose name matches a field,
// straight into the field (never through the setters). Unknown members are ignored; a member of
// the wrong type or an integer beyond 32 bits keeps that field's default; a list keeps its good
// elements and drops the bad ones; a balance below zero reads as 0. `loadedFromOldData` is never
// taken from a file.
#include <string>
#include <string_view>

#include "save/SaveData.h"

std::string SerialiseSaveData(const SaveData& data);

// False (with the reason in *error) when the text is not one JSON object; `out` is then a record
// with defaults. Field-level problems are logged and do not fail the read; *repairedMembers counts
// the members that were present but dropped or changed, so the caller can keep the original.
bool ParseSaveData(std::string_view text, SaveData& out, std::string* error = nullptr,
                   int* repairedMembers = nullptr);

// Appends text as a JSON string literal. Invalid UTF-8 sequences become U+FFFD, so whatever a
// field holds, the file stays readable.
void AppendJsonString(std::string& out, std::string_view text);
