// An SQL condition as a tree: variables, NULL, numbers and strings at the
// leaves, operator expressions (NOT, AND, IN, BETWEEN, LIKE, comparisons)
// above them, each node with an XML form.
#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"

class DBSQLOperand {
 public:
  virtual ~DBSQLOperand() = default;
  virtual bool IsVariable() const { return false; }
  virtual bool IsNull() const { return false; }
  virtual bool IsNumber() const { return false; }
  virtual bool IsString() const { return false; }
  virtual bool IsExpression() const { return false; }
  // Appends the node's element to the parent.
  virtual void WriteXml(pugi::xml_node parent) const = 0;
  virtual bool ReadXml(pugi::xml_node element) = 0;
};

// A leaf holding a text: the variable's name, the number as written, the string.
class DBSQLValueOperand : public DBSQLOperand {
 public:
  const CString& GetValue() const { return m_strValue; }
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;

 protected:
  DBSQLValueOperand(const char* elementName, const CString& value) : m_elementName(elementName), m_strValue(value) {}

 private:
  const char* m_elementName;
  CString m_strValue;
};

class DBSQLVariable : public DBSQLValueOperand {
 public:
  explicit DBSQLVariable(const CString& value = CString()) : DBSQLValueOperand("variable", value) {}
  bool IsVariable() const override { return true; }
};

class DBSQLNumberConstant : public DBSQLValueOperand {
 public:
  explicit DBSQLNumberConstant(const CString& value = CString()) : DBSQLValueOperand("numberconstant", value) {}
  bool IsNumber() const override { return true; }
};

class DBSQLStringConstant : public DBSQLValueOperand {
 public:
  explicit DBSQLStringConstant(const CString& value = CString()) : DBSQLValueOperand("stringconstant", value) {}
  bool IsString() const override { return true; }
};

class DBSQLNullConstant : public DBSQLOperand {
 public:
  bool IsNull() const override { return true; }
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node /*element*/) override { return true; }
};

class DBSQLExpression : public DBSQLOperand {
 public:
  enum Operator : int {
    kNot = 1,
    kOr = 2,
    kAnd = 3,
    kIn = 4,
    kBetween = 5,
    kNotBetween = 6,
    kLike = 7,
    kNotLike = 8,
    kEqual = 9,
    kNotEqual = 10,
    kGreater = 11,
    kLess = 12,
    kGreaterEqual = 13,
    kLessEqual = 14,
  };

  DBSQLExpression() = default;
  DBSQLExpression(int op, std::unique_ptr<DBSQLOperand> first, std::unique_ptr<DBSQLOperand> second = nullptr);
  DBSQLExpression(int op, std::unique_ptr<DBSQLOperand> first, std::vector<std::unique_ptr<DBSQLOperand>> further);

  bool IsExpression() const override { return true; }
  void WriteXml(pugi::xml_node parent) const override;
  // False without an element, or when "eoperator" is empty or
  // "UNKNOWN_OPERATOR"; operands that make no node are passed over.
  bool ReadXml(pugi::xml_node element) override;

  int GetOperator() const { return m_nOperator; }
  const DBSQLOperand* GetFirstOperand() const { return m_pFirst.get(); }
  const std::vector<std::unique_ptr<DBSQLOperand>>& GetFurtherOperands() const { return m_further; }

  // "NOT", "OR", ... "LESSEQUAL"; "UNKNOWN_OPERATOR" for any other code.
  static CString OperatorName(int op);

 private:
  std::unique_ptr<DBSQLOperand> m_pFirst;
  std::vector<std::unique_ptr<DBSQLOperand>> m_further;
  int m_nOperator = 0;
};

// The node an element describes, by the element's name; null for another
// name or an element its node cannot read.
std::unique_ptr<DBSQLOperand> CreateOperandFromXml(pugi::xml_node element);
