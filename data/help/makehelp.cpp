// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the compact help source (hilfe.txt) into the pages of a Qt help
// project: one HTML page per "== name | Title" block, the keyword list with
// the numeric context ids the program asks for, and the table of contents in
// page order. The project file zumo.qhp and the pages go into one folder,
// which qhelpgenerator then compiles.
//
// Source lines inside a block:
//   id NUMBER Keyword text   the page answers context NUMBER (or a name)
//   @reihe mul|div FIRST FROM TO Name
//                            a section per row FROM..TO with its table,
//                            answering the contexts FIRST, FIRST+1, ...
//   blank line               ends a block: a paragraph, or HTML as it
//                            stands when it opens with <ul>, <ol>, <table>,
//                            <p> or <pre>; an <h2> line stands alone
//   [[page|text]]            a link to another page
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

struct Keyword {
    QString id;
    QString name;
    QString ref;
};

struct Page {
    QString name;
    QString title;
    QStringList body;
    QStringList paragraph;
};

void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

QString escape(const QString& text)
{
    return text.toHtmlEscaped();
}

QString links(QString text)
{
    static const QRegularExpression Link(QStringLiteral(R"(\[\[([a-z0-9_-]+)\|([^\]]+)\]\])"));
    return text.replace(Link, QStringLiteral(R"(<a href="\1.html">\2</a>)"));
}

// A block that opens with a block element (list, table, ...) is HTML as it
// stands; any other block is a paragraph.
void endParagraph(Page& page)
{
    static const QRegularExpression BlockStart(QStringLiteral("^<(ul|ol|table|p|pre|div)[ >]"));
    if (page.paragraph.isEmpty())
        return;
    const QString text = links(page.paragraph.join('\n'));
    page.body.append(BlockStart.match(page.paragraph.first()).hasMatch() ? text : "<p>" + text + "</p>");
    page.paragraph.clear();
}

// One section per row, with the full table of that row.
bool rowSections(Page& page, const QStringList& args, QList<Keyword>& keywords)
{
    bool ok[3];
    const int first = args.value(1).toInt(&ok[0]);
    const int from = args.value(2).toInt(&ok[1]);
    const int to = args.value(3).toInt(&ok[2]);
    const bool division = args.value(0) == "div";
    if (!ok[0] || !ok[1] || !ok[2] || args.size() < 5 || (!division && args.value(0) != "mul"))
        return false;
    const QString group = args.mid(4).join(' ');
    for (int row = from; row <= to; ++row) {
        const QString id = QString::number(first + row - from);
        const QString heading = QString("Die %1-er Reihe").arg(row);
        page.body.append(QString(R"(<h2 id="ctx%1">%2</h2>)").arg(id, heading));
        page.body.append(QString("<p>So sieht die ganze %1-er Reihe aus:</p>").arg(row));
        page.body.append(R"(<table class="reihe">)");
        for (int i = 1; i <= 10; ++i) {
            const QString task = division ? QString("%1 : %2 = %3").arg(i * row).arg(row).arg(i)
                                          : QString("%1 x %2 = %3").arg(i).arg(row).arg(i * row);
            page.body.append("<tr><td>" + task + "</td></tr>");
        }
        page.body.append("</table>");
        keywords.append(
            { id, QString("%1 (%2)").arg(heading, group), QString("html/%1.html#ctx%2").arg(page.name, id) });
    }
    return true;
}

bool writeFile(const QString& name, const QString& text)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

QString pageHtml(const Page& page)
{
    QString html = QString(R"(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>%1</title>
<link rel="stylesheet" href="zumo.css">
</head>
<body>
<h1>%1</h1>
)")
                       .arg(escape(page.title));
    html += page.body.join('\n');
    if (page.name != "index")
        html += "\n<p class=\"weiter\"><a href=\"index.html\">Zurück zum Inhalt der Hilfe</a></p>";
    return html + "\n</body>\n</html>\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        fail("Aufruf: makehelp HILFEQUELLE STILDATEI ZIELORDNER");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(args[1] + ": kann nicht gelesen werden");
        return 1;
    }
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);

    QList<Page> pages;
    QList<Keyword> keywords;
    bool ok = true;
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        const QString where = QString("%1:%2: ").arg(args[1]).arg(lineNo);
        if (line.startsWith('#'))
            continue;
        if (line.startsWith("== ")) {
            if (!pages.isEmpty())
                endParagraph(pages.last());
            const QStringList parts = line.mid(3).split('|');
            if (parts.size() != 2) {
                fail(where + "Seitenkopf braucht die Form == name | Titel");
                return 1;
            }
            pages.append({ parts[0].trimmed(), parts[1].trimmed(), {}, {} });
            continue;
        }
        if (pages.isEmpty()) {
            if (!line.trimmed().isEmpty()) {
                fail(where + "Text vor der ersten Seite");
                ok = false;
            }
            continue;
        }
        Page& page = pages.last();
        if (line.startsWith("id ")) {
            const QStringList parts = line.mid(3).split(' ', Qt::SkipEmptyParts);
            if (parts.size() < 2) {
                fail(where + "id braucht eine Nummer und ein Stichwort");
                ok = false;
                continue;
            }
            keywords.append({ parts[0], parts.mid(1).join(' '), QString("html/%1.html").arg(page.name) });
        } else if (line.startsWith("@reihe ")) {
            endParagraph(page);
            if (!rowSections(page, line.mid(7).split(' ', Qt::SkipEmptyParts), keywords)) {
                fail(where + "@reihe braucht mul|div ERSTE VON BIS Name");
                ok = false;
            }
        } else if (line.trimmed().isEmpty()) {
            endParagraph(page);
        } else if (line.startsWith("<h2")) {
            endParagraph(page);
            page.body.append(links(line));
        } else {
            page.paragraph.append(line.trimmed());
        }
    }
    if (!pages.isEmpty())
        endParagraph(pages.last());

    // Every context id answers exactly one topic, and every link has a page.
    QSet<QString> names;
    for (const Page& page : pages)
        names.insert(page.name);
    QSet<QString> ids;
    for (const Keyword& keyword : keywords) {
        if (ids.contains(keyword.id)) {
            fail(QString("%1: Kontext %2 kommt doppelt vor").arg(args[1], keyword.id));
            ok = false;
        }
        ids.insert(keyword.id);
    }
    static const QRegularExpression Href(QStringLiteral(R"(href="([a-z0-9_-]+)\.html)"));
    for (const Page& page : pages) {
        for (const QString& part : page.body) {
            for (const QRegularExpressionMatch& m : Href.globalMatch(part)) {
                if (!names.contains(m.captured(1))) {
                    fail(QString("%1: Seite %2 verweist auf die fehlende Seite %3")
                             .arg(args[1], page.name, m.captured(1)));
                    ok = false;
                }
            }
        }
    }
    if (!ok || pages.isEmpty() || pages.first().name != "index") {
        if (ok)
            fail(args[1] + ": die erste Seite muss index heißen");
        return 1;
    }

    QDir target(args[3]);
    target.mkpath("html");
    if (!QFile::remove(target.filePath("html/zumo.css")) && target.exists("html/zumo.css"))
        ok = false;
    ok = ok && QFile::copy(args[2], target.filePath("html/zumo.css"));
    QString toc, keywordXml, files = "      <file>html/zumo.css</file>\n";
    for (const Page& page : pages) {
        ok = ok && writeFile(target.filePath(QString("html/%1.html").arg(page.name)), pageHtml(page));
        const QString ref = QString("html/%1.html").arg(page.name);
        if (page.name != "index")
            toc += QString("        <section title=\"%1\" ref=\"%2\"/>\n").arg(escape(page.title), ref);
        files += QString("      <file>%1</file>\n").arg(ref);
    }
    for (const Keyword& keyword : keywords)
        keywordXml += QString("      <keyword name=\"%1\" id=\"%2\" ref=\"%3\"/>\n")
                          .arg(escape(keyword.name), escape(keyword.id), keyword.ref);
    const QString project = QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<QtHelpProject version="1.0">
  <namespace>de.zumo.hilfe</namespace>
  <virtualFolder>zumo</virtualFolder>
  <filterSection>
    <toc>
      <section title="%1" ref="html/index.html">
%2      </section>
    </toc>
    <keywords>
%3    </keywords>
    <files>
%4    </files>
  </filterSection>
</QtHelpProject>
)")
                                .arg(escape(pages.first().title), toc, keywordXml, files);
    ok = ok && writeFile(target.filePath("zumo.qhp"), project);
    if (!ok) {
        fail(args[3] + ": Hilfeprojekt kann nicht geschrieben werden");
        return 1;
    }
    return 0;
}
