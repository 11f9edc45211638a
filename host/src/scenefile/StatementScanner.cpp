// Finding statements in scene-file text: one pass, no copies.

#include "scenefile/StatementScanner.h"

#include "scenefile/Lexing.h"

#include <algorithm>
#include <cstring>

namespace orvex_host {

namespace {

// Lines end at '\n', "\r\n" or a lone '\r' (old Mac text): a comment must
// not swallow the statements that follow it in a file of either kind.
bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

const char* lineEnd(const char* p, const char* end) {
    return std::find_if(p, end, isLineEnd);
}

} // namespace

const char* StatementScanner::Next::from(const char* p, const char* end) {
    if (at_ == nullptr || at_ < p) {
        const void* found = std::memchr(p, c_, static_cast<size_t>(end - p));
        at_ = found ? static_cast<const char*>(found) : end;
    }
    return at_;
}

// The first ';', '"' or '/' from p on (or the end). The library's memchr runs through the
// long runs of numbers that make up most of a big scene many bytes a step.
const char* StatementScanner::nextSpecial(const char* p) {
    return std::min({semicolon_.from(p, end_), quote_.from(p, end_), slash_.from(p, end_)});
}

void StatementScanner::skipSpaceAndComments() {
    for (;;) {
        while (p_ < end_ && (isSceneSpace(*p_) || *p_ == ';')) {
            ++p_; // an empty statement (a lone ';') is no statement
        }
        if (p_ + 1 < end_ && p_[0] == '/' && p_[1] == '/') {
            p_ = lineEnd(p_, end_);
            continue;
        }
        return;
    }
}

StatementScanner::Result StatementScanner::next(StatementText& statement, std::string& error,
                                                const char*& errorAt) {
    skipSpaceAndComments();
    if (p_ >= end_) {
        return Result::End;
    }
    statement = StatementText();
    statement.begin = p_;
    const char* p = p_;
    for (;;) {
        p = nextSpecial(p);
        if (p >= end_ && !lastNeedsSemicolon_) {
            statement.end = end_;
            p_ = end_;
            return Result::Statement;
        }
        if (p >= end_) {
            error = "expected ';' at the end of the statement";
            errorAt = statement.begin;
            p_ = end_;
            return Result::Error;
        }
        char c = *p;
        if (c == ';') {
            statement.end = p;
            p_ = p + 1;
            return Result::Statement;
        }
        if (c == '"') {
            const char* e = quotedStringEnd(p, end_);
            if (!e) {
                error = "expected the closing '\"' of the string";
                errorAt = p;
                p_ = end_;
                return Result::Error;
            }
            p = e;
            continue;
        }
        // '/': a comment when doubled.
        if (p + 1 < end_ && p[1] == '/') {
            statement.hasComment = true;
            p = lineEnd(p, end_);
            continue;
        }
        ++p;
    }
}

std::string withoutComments(const StatementText& statement) {
    std::string text(statement.begin, statement.end);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            const char* e = quotedStringEnd(text.data() + i, text.data() + text.size());
            i = e ? static_cast<size_t>(e - text.data()) - 1 : text.size();
        } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            for (; i < text.size() && !isLineEnd(text[i]); ++i) {
                text[i] = ' ';
            }
        }
    }
    return text;
}

int LineCounter::lineAt(const char* p) {
    if (p < last_) {
        last_ = begin_;
        lastLine_ = 1;
    }
    // A '\r' not followed by '\n' ends a line of its own; one just before
    // `p` is counted once the character after it is known.
    const char* stop = p > last_ && p[-1] == '\r' ? p - 1 : p;
    lastLine_ += static_cast<int>(std::count(last_, stop, '\n'));
    for (const char* cr = std::find(last_, stop, '\r'); cr != stop; cr = std::find(cr + 1, stop, '\r')) {
        lastLine_ += cr[1] != '\n';
    }
    last_ = stop;
    return lastLine_;
}

} // namespace orvex_host
