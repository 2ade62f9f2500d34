// A URL is a URI-reference of RFC 3986 that may have brackets in its query and fragment: the library's reader
// and the grammar itself agree on all short texts and on long random ones.

#include <QELModels/Values/URL.h>

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tests/Sequences.h"
#include "tests/URLOracle.h"

namespace {

using QELModels::URL;
using QELModels::URLView;
using namespace std::string_view_literals;

// Parses from a heap block of exactly the text's size, so that a sanitizer sees a read beyond it.
bool isURL(std::string_view text) {
    const std::unique_ptr<char[]> block(new char[text.size()]);
    text.copy(block.get(), text.size());
    return URLView::parse({block.get(), text.size()}).has_value();
}

// The texts between the blanks.
std::vector<std::string> words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    return {std::istream_iterator<std::string>(stream), {}};
}

// A place to put texts into: %s stands for them.
std::string putInto(std::string_view frame, std::string_view text) {
    std::string result(frame);
    return result.replace(result.find("%s"), 2, text);
}

// Compares reader and grammar on all texts over `alphabet` up to `maxLength`, put into the frame.
void expectAgreementOnAll(std::string_view frame, std::string_view alphabet, std::size_t maxLength) {
    QELModels::test::forEachSequence(alphabet, maxLength, [&](const std::vector<char>& characters) {
        const std::string url = putInto(frame, {characters.data(), characters.size()});
        ASSERT_EQ(isURL(url), isURLByGrammar(url)) << url;
    });
}

// What the texts below do not reach: these pin down the grammar's own twin, too.
TEST(URL, IsWhatTheGrammarHasAndNothingElse) {
    const std::pair<bool, std::string_view> rows[] = {
        {true,
         "HTTPS://TV.EXAMPLE:8080/a/b;c=1/?q=a/b?c#frag/? https://user:pass@tv.example:/ a+b-c.1: a:b:c"},
        {true, "//tv.example/a:b@c /a//b a/b:c ./a:b mailto:someone@tv.example file:///a https://999.1.1.1/"},
        {true, "https://%C3%A6.example/%41?%5B#%5d https://tv.example/img?t[]=640x360q80#[x]"},
        {true, "https://[1:2:3:4:5:6:7:8]:443 https://[1:2:3:4:5:6:7::] https://[::2:3:4:5:6:7:8] //[::]/"},
        {true, "//[1:2:3:4:5:6:1.2.3.4] //[1:2:3:4:5::255.255.0.9] https://u@[v1F.a:b~]:1"},
        {false, "https://tv.example/\xC3\xA6 https://tv.example/%4g https://tv.example/[a] https://a:b:c"},
        {false, "https://tv.example:80a/ https://tv.example:%38/ https://a@b@c https://a[b]/ 1a:b a%41:b"},
        {false, "https://[::1 https://[::1]a https://[::1]:80@tv.example //[1:2:3:4:5:6:7] //[12345::]"},
        {false, "//[:1:2:3:4:5:6:7] //[1:2:3:4:5:6:7:8:9] //[1:2:3:4:5:6:7::8] //[1::2::3] //[::1.2.3.256]"},
        {false, "//[::1.2.3.04] //[::1.2.3] //[1.2.3.4::] //[1:2:3:4:5:6:7:1.2.3.4] //[v1.] //[v1.%41]"},
    };
    for (const auto& [areURLs, texts] : rows)
        for (const std::string& text : words(texts))
            EXPECT_TRUE(isURL(text) == areURLs && isURLByGrammar(text) == areURLs) << text;
}

TEST(URL, AgreesWithTheGrammarOnAllShortTexts) {
    expectAgreementOnAll("%s", "a1:/?#@[%", 4);
    expectAgreementOnAll("a://%s", "a1:/@[]?", 4);
    expectAgreementOnAll("//[%s]:1", "1:.", 8);
    expectAgreementOnAll("//[1:2:3:4:%s]", "1:", 9);
    expectAgreementOnAll("//[::%s]", "0125.", 5);
    expectAgreementOnAll("//[::1.2.3.%s]", "01256", 3);
    expectAgreementOnAll("//[v%s", "aG.]%", 5);
}

TEST(URL, AgreesWithTheGrammarOnEveryCharacterEverywhere) {
    for (const std::string& frame : words("%s a%s a%s:b //%s //u%s@h //h%s/ //h:1%s //[v1.%s] //[v%s.1] "
                                          "//[:%s:] /%s a/%s a?%s a#%s /%%s1 /%1%s "
                                          "https://host.example/path/to/a/file%s")) {
        for (int c = 0; c < 256; ++c) {
            const std::string url = putInto(frame, std::string(1, static_cast<char>(c)));
            ASSERT_EQ(isURL(url), isURLByGrammar(url)) << frame << " with character " << c;
        }
    }
}

// Long texts are read in blocks: a character that does not belong must be seen at every place of a block.
TEST(URL, AgreesWithTheGrammarAtEveryPositionOfLongTexts) {
    for (const std::string_view whole :
         {"https://media.tv.example/streams/2024/05/17/asset_1234567/master.m3u8"sv,
          "//somebody:secret@media-and-more.tv.example:80/abcdefghijklmnopq?key=value&k2=v#part-2"sv,
          "http://h/%20%C3%A6%20%C3%A6%20%C3%A6%20%C3%A6/abcdefghijklmnopqrstuvwxyz?t[]=640x360q80"sv}) {
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            const std::string_view start = whole.substr(0, length);
            ASSERT_EQ(isURL(start), isURLByGrammar(start)) << start;
            // In place, more text follows that could be read by mistake.
            ASSERT_EQ(URLView::parse(start).has_value(), isURLByGrammar(start)) << start;
        }
        for (std::size_t position = 0; position < whole.size(); ++position) {
            for (const char c : "%?#[]@:/ a~`{^\"\x7F\x80\xFF"sv) {
                std::string url(whole);
                url[position] = c;
                ASSERT_EQ(isURL(url), isURLByGrammar(url)) << url;
            }
        }
    }
}

RC_GTEST_PROP(URL, AgreesWithTheGrammarOnRandomTexts, ()) {
    const auto oneOf = [](std::string_view texts) { return *rc::gen::elementOf(words(texts)); };
    const auto manyOf = [](std::string_view texts) {
        std::string all;
        const auto pieces = rc::gen::elementOf(words(texts));
        for (const std::string& piece : *rc::gen::container<std::vector<std::string>>(pieces))
            all += piece;
        return all;
    };
    std::string url = oneOf(
                          "//h https:// https://host-name.and.more.tv.example:80 //u:1%41~@h a+b://[::1]:8 "
                          "//u@[v1.a] https:/ / a") +
                      manyOf("/ /a:@ /%C3%A6 /~! /a-long_segment,without+surprises /0123456789") +
                      oneOf("? ?t[]=640x360q80 #a /") +
                      manyOf("&key=value / %20 a-long_value/without+surprises") +  //
                      oneOf("? #fragment?/ #[] /");
    // Half of them with a character that hardly belongs there.
    if (*rc::gen::arbitrary<bool>()) {
        const std::size_t place = *rc::gen::inRange<std::size_t>(0, url.size() + 1);
        url.insert(place, 1, *rc::gen::elementOf(std::string("%4 :@[]#/`\x80\0", 12)));
    }
    RC_CLASSIFY(isURLByGrammar(url), "a URL");
    RC_ASSERT(isURL(url) == isURLByGrammar(url));
}

TEST(URL, ViewsBorrowAndURLsOwn) {
    const std::string text = "https://tv.example/a?t[]=1";
    const URLView view = *URLView::parse(text);
    EXPECT_EQ(view.text().data(), text.data());
    EXPECT_EQ(view.text(), text);

    const URL url(view);
    EXPECT_NE(url.text().data(), text.data());
    EXPECT_EQ(url, view);
    EXPECT_EQ(url, *URL::parse(text));
    EXPECT_EQ(URL().text(), "");
    EXPECT_EQ(URLView(), *URLView::parse(""));
    EXPECT_FALSE(URL::parse("a b"));

    // Nothing is normalised.
    EXPECT_NE(*URL::parse("HTTPS://tv.example"), *URL::parse("https://tv.example"));
    EXPECT_NE(*URLView::parse("/%41"), *URLView::parse("/A"));
}

TEST(URL, HashesByText) {
    EXPECT_EQ(URLView::parse("https://tv.example/1")->hash(), URL::parse("https://tv.example/1")->hash());

    // Texts that differ in one byte, at any place and of any length, differ in hash.
    std::unordered_set<std::uint64_t> hashes;
    std::size_t count = 0;
    for (std::size_t length = 0; length <= 40; ++length, ++count) {
        hashes.insert(QELModels::detail::hashOfText(std::string(length, 'a')));
        for (std::size_t position = 0; position < length; ++position, ++count) {
            std::string text(length, 'a');
            text[position] = 'b';
            hashes.insert(QELModels::detail::hashOfText(text));
        }
    }
    EXPECT_EQ(hashes.size(), count);
    static_assert(QELModels::detail::hashOfText("tv") != 0 && QELModels::detail::hashCombine(2, 3) == 65);
}

}  // namespace
