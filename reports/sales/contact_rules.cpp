/*
 * Turns the one-letter state of a task into the word to print and breaks free text into lines of a
 * given width, working on the arguments alone with no shared state.
 */
#include "contact_rules.h"

namespace contato {

QString TextoSituacaoTarefa(const QString &situacao)
{
    const QString s = situacao.trimmed();
    if (s == QLatin1String("N"))
        return QStringLiteral("ABERTO");
    if (s == QLatin1String("S"))
        return QStringLiteral("APROVADO");
    if (s == QLatin1String("C"))
        return QStringLiteral("CANCELADA");
    return {};
}

QStringList QuebrarHistorico(const QString &texto, int largura)
{
    auto aparar = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    int ini = 0, fim = int(texto.size());
    while (ini < fim && aparar(texto[ini]))
        ++ini;
    while (fim > ini && aparar(texto[fim - 1]))
        --fim;
    QStringList r;
    if (ini == fim)
        return r;
    QString t = texto.mid(ini, fim - ini);
    // The pair goes first: replacing a lone CR before it would turn one CRLF into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    for (const QString &paragrafo : t.split(u'\n')) {
        QString linha;
        for (QString palavra : paragrafo.split(u' ', Qt::SkipEmptyParts)) {
            // With largura 5, "ab abcdefgh" gives "ab", "abcde" and then "fgh", which opens the
            // next line. largura must be at least 1, or the word would never shrink.
            while (palavra.size() > largura) { // a word wider than the line is cut
                if (!linha.isEmpty()) {
                    r << linha;
                    linha.clear();
                }
                r << palavra.left(largura);
                palavra = palavra.mid(largura);
            }
            if (linha.isEmpty())
                linha = palavra;
            else if (linha.size() + 1 + palavra.size() <= largura)
                linha += u' ' + palavra;
            else {
                r << linha;
                linha = palavra;
            }
        }
        // A blank line inside the text has no words and so adds an empty string.
        r << linha;
    }
    return r;
}

} // namespace contato
