/*
 * Checks that XML text is read into a tree of elements with attributes, children and joined text.
 * Well-formed input is looked up by index and by name, while broken or deeply nested input must
 * give a failure.
 */
#include <gmock/gmock.h>

#include "engine/data/Xml.h"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(Xml, ReadsElementsAttributesAndText) {
    const auto read = Xml::read(R"(<?xml version="1.0" encoding="utf-8"?>
        <!-- made by the content build -->
        <TextureAtlas imagePath="common.png">
            <SubTexture name="panels/okButton" x="0" y="4" title="a &amp; b &gt; c"/>
            <SubTexture name="gems/red_1"/>
            <note>one <![CDATA[<two>]]> three</note>
        </TextureAtlas>)");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->name, "TextureAtlas");
    EXPECT_EQ(read->attribute("imagePath"), "common.png");
    EXPECT_EQ(read->attribute("missing"), "");
    ASSERT_EQ(read->children.size(), 3u);

    const XmlElement& button = read->children[0];
    EXPECT_TRUE(button.hasAttribute("x"));
    EXPECT_FALSE(button.hasAttribute("width"));
    // Attributes keep the order of the text, so index 2 is y, after name and x.
    EXPECT_EQ(button.attributes[2], (std::pair<std::string, std::string>("y", "4")));
    EXPECT_EQ(button.attribute("title"), "a & b > c");
    EXPECT_EQ(read->children[1].attribute("name"), "gems/red_1");
    // Character data is joined to the text around it, and its angle brackets do not open an
    // element.
    EXPECT_EQ(read->child("note")->text, "one <two> three");
    // An absent child is a null pointer, while an absent attribute reads as empty text and takes
    // hasAttribute to tell apart.
    EXPECT_EQ(read->child("none"), nullptr);
}

TEST(Xml, RefusesBrokenAndDeepDocuments) {
    for (const char* text : {"", "<a>", "<a></b>", "<a x=1/>", "just text", "<a><b></a>"}) {
        EXPECT_FALSE(Xml::read(text).ok()) << text;
    }
    std::string deep;
    for (int level = 0; level < 300; ++level) {
        deep += "<a>";
    }
    // None of the elements is closed either, yet the depth must be what is reported.
    EXPECT_THAT(Xml::read(deep).error(), HasSubstr("nested too deeply"));

    // Markup inside comments, character data and quoted values does not count as nesting.
    std::string shallow = "<a t='<b><b>'><!--";
    for (int level = 0; level < 300; ++level) {
        shallow += "<a>";
    }
    shallow += "--></a>";
    // The real depth is one: the other opening tags stand in a quoted value or in the comment.
    EXPECT_TRUE(Xml::read(shallow).ok());
}

} // namespace
} // namespace engine
