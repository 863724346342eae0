// SPDX-License-Identifier: GPL-3.0-or-later
#include "classserverconfig.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString PasswordKey = u"password"_s;

bool isKeywordCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// "key = value" pairs as libpq reads them.
std::optional<ConnectionParameters> parsePairs(const QString& text)
{
    ConnectionParameters parameters;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    while (i < n) {
        const qsizetype keyStart = i;
        while (i < n && isKeywordCharacter(text[i]))
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        skipBlanks();
        if (key.isEmpty() || i >= n || text[i] != u'=')
            return std::nullopt;
        ++i;
        skipBlanks();
        QString value;
        if (i < n && text[i] == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'\\' && i + 1 < n) {
                    value += text[i + 1];
                    i += 2;
                } else if (text[i] == u'\'') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += text[i++];
                }
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (i < n && !text[i].isSpace()) {
                if (text[i] == u'\\' && i + 1 < n)
                    ++i;
                value += text[i++];
            }
        }
        parameters.append({ key, value });
        skipBlanks();
    }
    return parameters;
}

// postgresql://user:password@host:port/dbname?key=value, which Qt's driver
// cannot take as it stands.
std::optional<ConnectionParameters> parseUri(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    ConnectionParameters parameters;
    const auto add = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            parameters.append({ key, value });
    };
    add(u"host"_s, url.host(QUrl::FullyDecoded));
    if (url.port() != -1)
        add(u"port"_s, QString::number(url.port()));
    add(u"user"_s, url.userName(QUrl::FullyDecoded));
    add(PasswordKey, url.password(QUrl::FullyDecoded));
    add(u"dbname"_s, url.path(QUrl::FullyDecoded).mid(1));
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        add(key, value);
    return parameters;
}

bool isServiceName(const QString& text)
{
    return !text.isEmpty() && !text.contains(u'=') && !text.contains(u':')
        && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || c == u'\''; });
}
} // namespace

std::optional<ConnectionParameters> parseConnectionString(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (isServiceName(trimmed))
        return ConnectionParameters { { u"service"_s, trimmed } };
    if (trimmed.startsWith("postgresql://"_L1) || trimmed.startsWith("postgres://"_L1))
        return parseUri(trimmed);
    return parsePairs(trimmed);
}

QString connectionString(const ConnectionParameters& parameters)
{
    QStringList pairs;
    for (const auto& [key, value] : parameters) {
        QString quoted = value;
        quoted.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
        pairs.append(key + u"='"_s + quoted + u'\'');
    }
    return pairs.join(u' ');
}

ClassServerConfig classServerConfigOf(const QString& server, const QString& teacherLogin)
{
    ClassServerConfig config;
    config.teacherLogin = teacherLogin.trimmed();
    std::optional<ConnectionParameters> parameters = parseConnectionString(server);
    if (!parameters)
        return config;
    config.passwordDropped = parameters->removeIf([](const ConnectionParameter& p) {
        return p.first.compare(PasswordKey, Qt::CaseInsensitive) == 0;
    }) > 0;
    config.connection = connectionString(*parameters);
    return config;
}
