// Reading printed PDF files back with poppler-utils (pdfinfo, pdftotext): the page count
// and size, the text of each page as laid out, and the words with their boxes.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

namespace pdf {

// The standard output of a command; empty when it could not run.
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

inline std::string Quote(const std::string& path)
{
    return "'" + path + "'";
}

struct Info {
    int pages = 0;
    double width = 0, height = 0; // points
};

inline Info ReadInfo(const std::string& path)
{
    Info info;
    const QString text = QString::fromUtf8(RunCommand("pdfinfo " + Quote(path) + " 2>/dev/null"));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    if (size.hasMatch()) {
        info.width = size.captured(1).toDouble();
        info.height = size.captured(2).toDouble();
    }
    return info;
}

// The text of each page (pdftotext -layout), UTF-8 decoded.
inline QStringList ReadPages(const std::string& path)
{
    QStringList pages = QString::fromUtf8(RunCommand("pdftotext -layout " + Quote(path) + " - 2>/dev/null"))
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left
};

// The words of each page with their boxes (pdftotext -bbox).
inline std::vector<std::vector<Word>> ReadWords(const std::string& path)
{
    std::vector<std::vector<Word>> pages;
    const QString html = QString::fromUtf8(RunCommand("pdftotext -bbox " + Quote(path) + " - 2>/dev/null"));
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;
        pages.back().push_back(Word{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                    m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pages;
}

constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace pdf
