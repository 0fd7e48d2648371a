/*
 * Keeps the accountant's details in contador.ini, read and written as one ConfiguracaoContador.
 * CaminhoContadorIni gives the path, which callers pass to the reader and the writer, and
 * SistemaSelecionado turns the stored system text into a number. The office name has its own
 * section, so reader and writer must agree on both section names.
 */
#include "accountant_settings.h"

#include "core/encoding/ini_file.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include <QDir>

namespace {

const QString kContador = QStringLiteral("contador");
// the office's name has always lived in a section of this spelling
const QString kContator = QStringLiteral("contator");

} // namespace

QString CaminhoContadorIni()
{
    const QString pasta = PastaSistema.isEmpty() ? PastaDoPrograma() : PastaSistema;
    return QDir(pasta).filePath(QStringLiteral("contador.ini"));
}

ConfiguracaoContador LerContadorIni(const QString &caminho)
{
    const IniFile ini(caminho);
    ConfiguracaoContador c;
    // A key absent from the file reads as an empty string here and below.
    c.escritorio = ini.ReadString(kContator, QStringLiteral("escritorio"), QString());
    c.nome = ini.ReadString(kContador, QStringLiteral("nome"), QString());
    c.crc = ini.ReadString(kContador, QStringLiteral("crc"), QString());
    c.codigo = ini.ReadString(kContador, QStringLiteral("codigo"), QString());
    c.email = ini.ReadString(kContador, QStringLiteral("email"), QString());
    c.sistema = ini.ReadString(kContador, QStringLiteral("sistema"), QString());
    return c;
}

bool GravarContadorIni(const QString &caminho, const ConfiguracaoContador &c)
{
    IniFile ini(caminho);
    bool ok = ini.WriteString(kContator, QStringLiteral("escritorio"), c.escritorio);
    // The write stands before "&& ok" so that it runs even after an earlier one failed; the result
    // is true only if all succeeded.
    ok = ini.WriteString(kContador, QStringLiteral("nome"), c.nome) && ok;
    ok = ini.WriteString(kContador, QStringLiteral("crc"), c.crc) && ok;
    ok = ini.WriteString(kContador, QStringLiteral("codigo"), c.codigo) && ok;
    ok = ini.WriteString(kContador, QStringLiteral("email"), c.email) && ok;
    // An empty system is not written, so the value already in the file stays and is read back next
    // time.
    if (!c.sistema.isEmpty())
        ok = ini.WriteString(kContador, QStringLiteral("sistema"), c.sistema) && ok;
    return ok;
}

int SistemaSelecionado(const QString &sistema)
{
    if (sistema.isEmpty())
        return 0;
    // Only the first character counts: "3" and "3 - x" give 3, "12" gives 1, while "0", "7" or a
    // leading space give 0.
    const QChar c = sistema.front();
    return c >= QLatin1Char('1') && c <= QLatin1Char('5') ? c.digitValue() : 0;
}
