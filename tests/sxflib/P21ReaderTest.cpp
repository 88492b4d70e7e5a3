// The grammar reader the SXF tests rely on must itself refuse what is not an exchange
// structure, or its "good" would prove nothing.
#include "support/P21Reader.h"

#include <gtest/gtest.h>

namespace {

std::string File(const std::string& data)
{
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\nFILE_NAME('n','t',('a'),('o'),'p','s','');\n"
           "FILE_SCHEMA(('S'));\nENDSEC;\nDATA;\n" +
           data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

} // namespace

TEST(P21Reader, ReadsEveryKindOfParameter)
{
    const p21::File f = p21::Read(
        File("#1=A('it''s \\\\ \\X2\\8868\\X0\\',-12,1.5E-3,.T.,$,*,\"0FF\",(#2,()),B(3.));\n"
             "/* a comment */ #2=(C() D(#1));\n"));
    ASSERT_TRUE(f.Good()) << f.errors[0];
    const p21::Record& a = f.Get(1)->records[0];
    EXPECT_EQ(a.params[0].text, "it's \\ \xE8\xA1\xA8");
    EXPECT_EQ(a.params[1].integer, -12);
    EXPECT_DOUBLE_EQ(a.params[2].real, 0.0015);
    EXPECT_EQ(a.params[3].kind, p21::Value::Enumeration);
    EXPECT_EQ(a.params[4].kind, p21::Value::Null);
    EXPECT_EQ(a.params[5].kind, p21::Value::Omitted);
    EXPECT_EQ(a.params[6].kind, p21::Value::Binary);
    EXPECT_EQ(a.params[7].items[0].reference, 2);
    EXPECT_EQ(a.params[8].text, "B");
    EXPECT_TRUE(f.Get(2)->complex);
    EXPECT_EQ(f.Get(2)->records.size(), 2u);
}

TEST(P21Reader, RefusesWhatIsNoExchangeStructure)
{
    const std::string bad[] = {
        File("#1=A(#2);\n"),                       // a reference to no instance
        File("#1=A('x');\n#1=B('y');\n"),           // an instance named twice
        File("#1=A('unterminated);\n"),
        File("#1=A('raw \xE8\xA1\xA8 bytes');\n"),  // outside the basic alphabet
        File("#1=A('bad \\Q escape');\n"),
        File("#1=A('\\X2\\12\\X0\\');\n"),         // a code unit of two digits
        File("#1=A(1.E);\n"),
        File("#1=a('lower case');\n"),
        File("#1=A('x')\n"),                        // no semicolon
        File("#1=A(.T);\n"),
        "ISO-10303-21;\nHEADER;\nFILE_NAME('n');\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n",
        File("") + "trailing",
        File("").substr(0, File("").size() - 20),
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(p21::Read(text).Good());
    }
    EXPECT_TRUE(p21::Read(File("")).Good());
}
