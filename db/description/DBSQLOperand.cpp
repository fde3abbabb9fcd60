// The condition tree's XML form.
#include "db/description/DBSQLOperand.h"

#include <cstring>
#include <iterator>

#include "project/connections/XmlChildText.h"

namespace {

constexpr const char16_t* kOperatorNames[] = {
    u"NOT",  u"OR",       u"AND",      u"IN",      u"BETWEEN", u"NOTBETWEEN",   u"LIKE",
    u"NOTLIKE", u"EQUAL", u"NOTEQUAL", u"GREATER", u"LESS",    u"GREATEREQUAL", u"LESSEQUAL",
};
constexpr int kOperatorCount = static_cast<int>(std::size(kOperatorNames));

}  // namespace

bool DBSQLValueOperand::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  m_strValue = XmlNodeText(element);
  return true;
}

void DBSQLValueOperand::WriteXml(pugi::xml_node parent) const { XmlAppendChildText(parent, m_elementName, m_strValue); }

void DBSQLNullConstant::WriteXml(pugi::xml_node parent) const { parent.append_child("NULL"); }

DBSQLExpression::DBSQLExpression(int op, std::unique_ptr<DBSQLOperand> first, std::unique_ptr<DBSQLOperand> second)
    : m_pFirst(std::move(first)), m_nOperator(op) {
  if (second) m_further.push_back(std::move(second));
}

DBSQLExpression::DBSQLExpression(int op, std::unique_ptr<DBSQLOperand> first,
                                 std::vector<std::unique_ptr<DBSQLOperand>> further)
    : m_pFirst(std::move(first)), m_further(std::move(further)), m_nOperator(op) {}

CString DBSQLExpression::OperatorName(int op) {
  if (op < 1 || op > kOperatorCount) return u"UNKNOWN_OPERATOR";
  return kOperatorNames[op - 1];
}

void DBSQLExpression::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = parent.append_child("expression");
  XmlAppendChildText(element, "eoperator", OperatorName(m_nOperator));
  if (m_pFirst) m_pFirst->WriteXml(element.append_child("eoperand1"));
  if (!m_further.empty()) {
    pugi::xml_node further = element.append_child("eoperand2");
    for (const auto& operand : m_further) operand->WriteXml(further);
  }
}

bool DBSQLExpression::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  const CString name = XmlNodeText(element.child("eoperator"));
  if (name.IsEmpty() || name == u"UNKNOWN_OPERATOR") return false;
  // A name outside the table reads as no operator at all.
  m_nOperator = 0;
  for (int op = 1; op <= kOperatorCount; ++op) {
    if (name == kOperatorNames[op - 1]) m_nOperator = op;
  }
  m_pFirst.reset();
  m_further.clear();
  pugi::xml_node first = element.child("eoperand1");
  for (pugi::xml_node child : first.children()) {
    if (child.type() != pugi::node_element) continue;
    m_pFirst = CreateOperandFromXml(child);
    break;
  }
  for (pugi::xml_node child : element.child("eoperand2").children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::unique_ptr<DBSQLOperand> operand = CreateOperandFromXml(child)) m_further.push_back(std::move(operand));
  }
  return true;
}

std::unique_ptr<DBSQLOperand> CreateOperandFromXml(pugi::xml_node element) {
  if (!element) return nullptr;
  const char* name = element.name();
  std::unique_ptr<DBSQLOperand> node;
  if (std::strcmp(name, "variable") == 0) node = std::make_unique<DBSQLVariable>();
  else if (std::strcmp(name, "numberconstant") == 0) node = std::make_unique<DBSQLNumberConstant>();
  else if (std::strcmp(name, "stringconstant") == 0) node = std::make_unique<DBSQLStringConstant>();
  else if (std::strcmp(name, "NULL") == 0) node = std::make_unique<DBSQLNullConstant>();
  else if (std::strcmp(name, "expression") == 0) node = std::make_unique<DBSQLExpression>();
  if (node && !node->ReadXml(element)) node.reset();
  return node;
}
