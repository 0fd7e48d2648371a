/*
 * Prints one of three product lists from a single class, the Tipo fixed at construction choosing
 * the SQL condition, the title and the row layout. consultas() delivers the rows already ordered,
 * cabecalhoPagina() puts Linha on the first body line, percorrer() moves Linha and Registros on
 * row by row, and linhasFinais() closes at the line the walk left. The group breaks only compare
 * neighbouring rows, so they depend on the ORDER BY keeping a group together.
 */
#include "exception_lists.h"

using relestoque::Inteiro;
using relestoque::Regua;
using relestoque::Zeros;

namespace {

QString Texto(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }
Decimal Numero(const ReportRow &r, const char *campo) { return r.numero(QString::fromLatin1(campo)); }

} // namespace

QString RelProdutoExcecao::Condicao(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Inativo:
        return QStringLiteral("P.ATIVO = 'N'");
    case Tipo::Negativo:
        // The price-list switch is asked for in this list alone: an active product with TABELA
        // other than 'S' and stock -3 is left out here, yet with a minimum of 5 it shows in the
        // minimum list.
        return QStringLiteral("P.ESTOQUE < 0 AND P.ATIVO = 'S' AND P.TABELA = 'S'");
    case Tipo::Minimo:
        // A minimum of 0 counts as none set, so stock -2 with minimum 0 is not listed. The
        // comparison is strict: 5 held against a minimum of 5 stays out, 4 goes in.
        return QStringLiteral("P.ESTOQUE_MINIMO <> 0 AND P.ESTOQUE < P.ESTOQUE_MINIMO AND P.ATIVO = 'S'");
    }
    return {};
}

QList<ConsultaRelatorio> RelProdutoExcecao::consultas() const
{
    const QVariantMap p{{QStringLiteral("EMPRESA"), empresa()}};
    // This list reads PRODUTO alone, so an inactive product without a group or brand row still
    // appears. The inner joins of the other query drop such a product.
    if (tipo_ == Tipo::Inativo)
        return {{QStringLiteral("SELECT P.PRODUTO, P.DESCRICAO FROM PRODUTO P WHERE P.EMPRESA = :EMPRESA AND ") +
                     Condicao(tipo_) + QStringLiteral(" ORDER BY P.DESCRICAO, P.PRODUTO"),
                 p}};
    // P.GRUPO follows the group's name in the order so that two groups of the same name do not mix
    // their rows and break again and again.
    return {{QStringLiteral("SELECT P.GRUPO, G.DESCRICAO AS NOME_GRUPO, P.PRODUTO, P.DESCRICAO, MA.DESCRICAO AS "
                            "MARCA, P.ESTOQUE, P.ESTOQUE_MINIMO FROM PRODUTO P JOIN GRUPO G ON G.GRUPO = P.GRUPO "
                            "JOIN MARCA MA ON MA.MARCA = P.MARCA WHERE P.EMPRESA = :EMPRESA AND ") +
                 Condicao(tipo_) + QStringLiteral(" ORDER BY G.DESCRICAO, P.GRUPO, P.DESCRICAO, P.PRODUTO"),
             p}};
}

void RelProdutoExcecao::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c;
    switch (tipo_) {
    case Tipo::Inativo:
        c.titulo = QStringLiteral("RELATORIO DE PRODUTOS INATIVO");
        c.colunas = {QStringLiteral("PRODUTO    DESCRICAO                                                                            ")};
        break;
    case Tipo::Negativo:
        c.titulo = QStringLiteral("RELATORIO DE PRODUTOS NEGATIVO");
        c.colunas = {QStringLiteral("PRODUTO  DESCRICAO                                     MARCA         ESTOQUE        CONFERENCIA ")};
        break;
    case Tipo::Minimo:
        c.titulo = QStringLiteral("RELATORIO DE PRODUTO ABAIXO DO ESTOQUE MINIMO");
        c.colunas = {QStringLiteral("PRODUTO  DESCRICAO                                       MARCA       ESTOQUE      ESTOQUE MINIMO")};
        break;
    }
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
}

void RelProdutoExcecao::percorrer(LeitorLinhas &linhas)
{
    QVariant grupo;
    bool aberto = false;
    while (linhas.valido()) {
        const ReportRow r = linhas.atual();
        if (tipo_ == Tipo::Inativo) {
            quebra(65);
            RELATORIO.Imp(Linha, 1, Texto(r, "PRODUTO").rightJustified(10, u' '));
            RELATORIO.Imp(Linha, 12, Texto(r, "DESCRICAO").leftJustified(50, u' ', true));
        } else {
            // aberto forces the heading on the first row, when grupo holds no code yet to compare
            // with.
            if (!aberto || r.valor(QStringLiteral("GRUPO")) != grupo) {
                if (aberto && tipo_ == Tipo::Negativo)
                    Linha += 2;
                quebra(61);
                if (tipo_ == Tipo::Negativo) {
                    RELATORIO.ImpF(Linha, 1,
                                   QStringLiteral("Grupo:") + Zeros(Numero(r, "GRUPO"), 3) + QStringLiteral("-") +
                                       Texto(r, "NOME_GRUPO"),
                                   Estilo::Negrito);
                    Linha += 2;
                } else {
                    // The heading goes one line down and the first product two lines below it,
                    // with a blank line on either side of the heading.
                    RELATORIO.ImpF(Linha + 1, 2, QStringLiteral("GRUPO :") + Texto(r, "NOME_GRUPO"), Estilo::Negrito);
                    Linha += 3;
                }
                grupo = r.valor(QStringLiteral("GRUPO"));
                aberto = true;
            }
            quebra(61, tipo_ == Tipo::Minimo);
            RELATORIO.Imp(Linha, 1, Zeros(Numero(r, "PRODUTO"), 6));
            // Dots lead the eye to the brand. The text is cut at 45, so it ends in column 54,
            // short of column 58.
            RELATORIO.Imp(Linha, 10, Texto(r, "DESCRICAO").leftJustified(45, u'.', true));
            RELATORIO.Imp(Linha, 58, Texto(r, "MARCA").leftJustified(10, u' ', true));
            RELATORIO.Imp(Linha, 70, Inteiro(Numero(r, "ESTOQUE"), 7));
            if (tipo_ == Tipo::Negativo)
                RELATORIO.Imp(Linha, 89, QStringLiteral("_______"));
            else
                RELATORIO.Imp(Linha, 89, Inteiro(Numero(r, "ESTOQUE_MINIMO"), 7));
        }
        ++Registros;
        ++Linha;
        linhas.avancar();
    }
    // The loop adds these two lines only when a next group opens, so the last group gets them
    // here; an empty list adds none.
    if (aberto && tipo_ == Tipo::Negativo)
        Linha += 2;
}

void RelProdutoExcecao::linhasFinais() { RELATORIO.Imp(Linha, 1, Regua()); }
