// Column types as the whole program names them: the numbers of ADO's data
// type enumeration, and the families every subsystem sorts them into. The
// one place these numbers are classified.
#pragma once

// The codes in use, by their ADO names.
enum AdoDataType : int {
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adError = 10,
  adBoolean = 11,
  adUserDefined = 13,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adUnsignedSmallInt = 18,
  adUnsignedInt = 19,
  adBigInt = 20,
  adUnsignedBigInt = 21,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarNumeric = 139,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// Not an ADO code: counted as an integer wherever it turns up.
constexpr int kAdoIntegerExtra = 1001;
// OLE DB's time type, outside ADO's enumeration (SQL Server providers report
// their time columns with it).
constexpr int kOleDbTime2 = 145;

// Families. Note that the integers hold adError and adBoolean (a boolean
// column counts as numeric) and the dates leave out the time-only adDBTime.
bool IsIntegerAdoType(int type);
bool IsFloatAdoType(int type);
bool IsNumericAdoType(int type);
bool IsStringAdoType(int type);
bool IsUnicodeStringAdoType(int type);
bool IsLongTextAdoType(int type);
bool IsBinaryAdoType(int type);
bool IsDateAdoType(int type);
bool IsTimeAdoType(int type);
bool IsTimestampAdoType(int type);
bool IsBooleanAdoType(int type);
bool IsGuidAdoType(int type);

// The types a new text column and a new date-and-time column get.
int DefaultStringAdoType();
int DefaultDateTimeAdoType();

// Type classes of a column for editing and formatting: 1 text, 2 number,
// 4 binary, 8 date or time, 16 forced (the field's auto-increment setting),
// 32 anything else; 63 is every class.
enum : int {
  kTypeClassText = 1,
  kTypeClassNumber = 2,
  kTypeClassBinary = 4,
  kTypeClassDate = 8,
  kTypeClassAutoIncrement = 16,
  kTypeClassOther = 32,
  kTypeClassAll = 63,
};

// The class of a type; with `forced` set the type plays no part and the
// class is kTypeClassAutoIncrement.
int AdoTypeEditClass(int type, bool forced);

// Whether a column read from the database still matches the one a project
// remembers: the same type, or one of a few pairs that hold the same values.
// Symmetric.
bool AdoTypesCompatible(int a, int b);
