// Small codecs that stored data and remote peers depend on: Base64 of a byte
// text, hexadecimal pairs, the network-adapter key text of older stored
// passwords, and random texts for generated keys and passwords.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Standard Base64 of the bytes the characters stand for (each character one
// byte; only its low 8 bits count).
CString Base64EncodeText(const CString& byteText);

// Reads the text two characters at a time, each pair as a hexadecimal number
// the way wcstol reads it (blanks, a sign and "0x" allowed, a pair without
// digits gives 0), one unit per pair; a last single character is a group of
// its own. The units replace the vector's content.
void HexPairsToUnits(const CString& text, std::vector<WORD>& units);

// One network adapter as the adapter key text sees it.
struct AdapterKeyEntry {
  DWORD index = 0;
  CString name;
};

// The key text of a list of adapters: the first adapter's name, replaced by
// the name of an adapter whose index is below the first one's; after such a
// replacement only an adapter of index 0 replaces it again.
CString ChooseAdapterKeyText(const std::vector<AdapterKeyEntry>& adapters);

// The key text of this machine's adapters; empty when they cannot be listed
// (or are more than the 16 the list ever had room for).
CString GetAdapterKeyText();

// A text of `length` characters drawn evenly from the alphabet with the
// system's cryptographic random source. Empty for a length of 0 or less or an
// empty alphabet.
CString MakeRandomString(int length, const CString& alphabet);
