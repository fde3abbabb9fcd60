// The condition tree's XML form, written and read back.
#include "db/description/DBSQLOperand.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Raw(const pugi::xml_node& node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

// A condition written, read back through the factory and written again
// gives the same element.
std::unique_ptr<DBSQLOperand> RoundTrip(const DBSQLOperand& node, std::string& written) {
  pugi::xml_document doc;
  node.WriteXml(doc);
  written = Raw(doc.first_child());
  return CreateOperandFromXml(doc.first_child());
}

TEST(DBSQLOperandTest, AnExpressionWritesItsOperatorAndOperands) {
  DBSQLExpression like(DBSQLExpression::kLike, std::make_unique<DBSQLVariable>(u"name"),
                       std::make_unique<DBSQLStringConstant>(u"A% & <b>"));
  std::string written;
  std::unique_ptr<DBSQLOperand> back = RoundTrip(like, written);
  EXPECT_EQ(written,
            "<expression><eoperator>LIKE</eoperator><eoperand1><variable>name</variable></eoperand1>"
            "<eoperand2><stringconstant>A% &amp; &lt;b&gt;</stringconstant></eoperand2></expression>");
  ASSERT_TRUE(back && back->IsExpression());
  auto* expression = static_cast<DBSQLExpression*>(back.get());
  EXPECT_EQ(expression->GetOperator(), DBSQLExpression::kLike);
  ASSERT_TRUE(expression->GetFirstOperand() && expression->GetFirstOperand()->IsVariable());
  EXPECT_EQ(static_cast<const DBSQLVariable*>(expression->GetFirstOperand())->GetValue(), CString(u"name"));
  ASSERT_EQ(expression->GetFurtherOperands().size(), 1u);
  EXPECT_TRUE(expression->GetFurtherOperands()[0]->IsString());

  std::string again;
  RoundTrip(*back, again);
  EXPECT_EQ(again, written);
}

TEST(DBSQLOperandTest, NestedTreesKeepEveryNodeInOrder) {
  std::vector<std::unique_ptr<DBSQLOperand>> list;
  list.push_back(std::make_unique<DBSQLNumberConstant>(u"1"));
  list.push_back(std::make_unique<DBSQLNullConstant>());
  list.push_back(std::make_unique<DBSQLNumberConstant>(u"-2.5e3"));
  auto in = std::make_unique<DBSQLExpression>(DBSQLExpression::kIn, std::make_unique<DBSQLVariable>(u"id"), std::move(list));
  auto negated = std::make_unique<DBSQLExpression>(DBSQLExpression::kNot, std::move(in));
  DBSQLExpression both(DBSQLExpression::kAnd, std::move(negated),
                       std::make_unique<DBSQLExpression>(DBSQLExpression::kLessEqual,
                                                         std::make_unique<DBSQLVariable>(u"price"),
                                                         std::make_unique<DBSQLNumberConstant>(u"10")));
  std::string written;
  std::unique_ptr<DBSQLOperand> back = RoundTrip(both, written);
  ASSERT_TRUE(back);
  std::string again;
  RoundTrip(*back, again);
  EXPECT_EQ(again, written);
  EXPECT_NE(written.find("<eoperand2><numberconstant>1</numberconstant><NULL/><numberconstant>-2.5e3</numberconstant>"
                         "</eoperand2>"),
            std::string::npos)
      << written;
}

TEST(DBSQLOperandTest, OperatorNames) {
  const char16_t* names[] = {u"UNKNOWN_OPERATOR", u"NOT", u"OR", u"AND", u"IN", u"BETWEEN", u"NOTBETWEEN", u"LIKE",
                             u"NOTLIKE", u"EQUAL", u"NOTEQUAL", u"GREATER", u"LESS", u"GREATEREQUAL", u"LESSEQUAL",
                             u"UNKNOWN_OPERATOR"};
  for (int op = 0; op <= 15; ++op) EXPECT_EQ(DBSQLExpression::OperatorName(op), CString(names[op])) << op;
  EXPECT_EQ(DBSQLExpression::OperatorName(-3), CString(u"UNKNOWN_OPERATOR"));
}

TEST(DBSQLOperandTest, ReadingPassesOverWhatItCannotMake) {
  struct Case {
    const char* xml;
    bool made;
  } cases[] = {
      {"<expression><eoperator>UNKNOWN_OPERATOR</eoperator></expression>", false},
      {"<expression><eoperator/></expression>", false},
      {"<expression/>", false},
      {"<expression><eoperator>EQUAL</eoperator></expression>", true},
      {"<NULL><anything>at all</anything></NULL>", true},
      {"<variable/>", true},
      {"<Variable>x</Variable>", false},
      {"<other/>", false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml));
    EXPECT_EQ(CreateOperandFromXml(doc.first_child()) != nullptr, c.made) << c.xml;
  }
  EXPECT_EQ(CreateOperandFromXml(pugi::xml_node()), nullptr);

  // Unknown and unreadable operands drop out; the others keep their order.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<expression><eoperator>BETWEEN</eoperator><eoperand1><bogus/><variable>v</variable></eoperand1>"
      "<eoperand2><numberconstant>1</numberconstant><unknown/>"
      "<expression><eoperator>UNKNOWN_OPERATOR</eoperator></expression><numberconstant>9</numberconstant>"
      "</eoperand2></expression>"));
  std::unique_ptr<DBSQLOperand> node = CreateOperandFromXml(doc.first_child());
  ASSERT_TRUE(node);
  auto* expression = static_cast<DBSQLExpression*>(node.get());
  EXPECT_EQ(expression->GetOperator(), DBSQLExpression::kBetween);
  EXPECT_EQ(expression->GetFirstOperand(), nullptr);  // the first child element names no node
  ASSERT_EQ(expression->GetFurtherOperands().size(), 2u);
  EXPECT_EQ(static_cast<const DBSQLNumberConstant*>(expression->GetFurtherOperands()[1].get())->GetValue(),
            CString(u"9"));
}

TEST(DBSQLOperandTest, AnExpressionWithoutOperandsWritesOnlyItsOperator) {
  DBSQLExpression empty;
  pugi::xml_document doc;
  empty.WriteXml(doc);
  EXPECT_EQ(Raw(doc.first_child()), "<expression><eoperator>UNKNOWN_OPERATOR</eoperator></expression>");
  DBSQLExpression equal(DBSQLExpression::kEqual, nullptr);
  pugi::xml_document doc2;
  equal.WriteXml(doc2);
  EXPECT_EQ(Raw(doc2.first_child()), "<expression><eoperator>EQUAL</eoperator></expression>");
}

}  // namespace
