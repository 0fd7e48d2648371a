/*
 * Prints the price lists and the order form, each class pairing one SqlLista() selection with its
 * own columns. preparar() reads the codes that consultas() binds, cabecalhoPagina() leaves Linha
 * on the first body line, percorrer() writes the rows from there, and linhasFinais() closes at the
 * line reached. Lists with one level of headings walk their rows through PorChave(), which needs
 * the query ordered by the break column; the pharmacy list by brand nests its own two levels.
 * Registros counts the whole run, while RegistrosGrupo is set to zero when a heading opens and
 * printed when its block closes.
 */
#include "price_lists.h"

#include "core/report/condensed_line.h"

#include <QColor>

using relestoque::Inteiro;
using relestoque::Regua;
using relestoque::Zeros;

namespace {

const int NegritoExpandido = Estilo::Negrito | Estilo::Expandido;
// The last box spans the brand and figure columns together, so one closing rule serves lists that
// divide that space differently.
const QString kFimLista = QStringLiteral("+-------+---------------------------------------------+---+------------------------------------+");

QString Texto(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }
Decimal Numero(const ReportRow &r, const char *campo) { return r.numero(QString::fromLatin1(campo)); }
QString Campo(const ReportRow &r, const char *campo, int largura, QChar preenche = u' ')
{
    // The text is padded or cut to exactly `largura`, so a long name cannot run into the next
    // column: 42 characters from column 12 end at 53, before the unit at 56.
    return Texto(r, campo).leftJustified(largura, preenche, true);
}
// a code filled with blanks on the left
QString CodigoBrancos(const ReportRow &r, int largura) { return Texto(r, "PRODUTO").rightJustified(largura, u' '); }
QString CodigoZeros(const ReportRow &r, int largura) { return Zeros(Numero(r, "PRODUTO"), largura); }
// a price with its mask, blank-filled on the left to `largura`
QString Preco(const Decimal &v, const char *mascara, int largura = 0)
{
    // rightJustified() only pads and never cuts, so the default width of 0 leaves the masked price
    // as it is.
    return ValorNaMascara(ArredondarDinheiro(v), QString::fromLatin1(mascara)).rightJustified(largura, u' ');
}
QString Quantidade(const Decimal &v, const char *mascara) { return ValorNaMascara(v, QString::fromLatin1(mascara)); }

// the rows of a walk with a break on one column: `inicio` at the first row
// of a key, `fim` after its last, `linha` for every row
template <class Inicio, class Corpo, class Fim>
void PorChave(LeitorLinhas &linhas, const char *campo, Inicio inicio, Corpo corpo, Fim fim)
{
    // Only neighbouring rows are compared, so the query must be ordered by this column. Keys 1, 1,
    // 2 call `inicio` twice, `corpo` three times and `fim` twice; in the order 1, 2, 1 the key 1
    // would be opened two times.
    QVariant chave;
    bool aberto = false;
    const QString nome = QString::fromLatin1(campo);
    while (linhas.valido()) {
        const ReportRow r = linhas.atual();
        const QVariant k = r.valor(nome);
        if (!aberto || k != chave) {
            // The old key is closed before the new one opens, so `fim` can still print the
            // counters that `inicio` is about to reset.
            if (aberto)
                fim();
            chave = k;
            aberto = true;
            inicio(r);
        }
        corpo(r);
        linhas.avancar();
    }
    // The last key has no next row to close it. A walk without rows calls none of the three
    // functions.
    if (aberto)
        fim();
}

} // namespace

QVariantMap RelListaBase::parametrosLista() const
{
    // This TABELA is the product's price-list switch P.TABELA, not the code of a price table that
    // RelListaPreco reads from a parameter of the same name.
    return {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("TABELA"), QStringLiteral("S")}};
}

// ------------------------------------------------------------ under a price table

void RelListaPreco::preparar()
{
    RelListaBase::preparar();
    // Name and percentage of an earlier run are dropped first, because each of the early returns
    // below would otherwise leave them in force.
    NomeTabela.clear();
    Indexador.reset();
    // The price table is optional: without a code the list still prints, at the stored prices and
    // with an empty table name.
    const std::optional<qlonglong> tabela = codigo(QStringLiteral("TABELA"), QStringLiteral("tabela de preço"));
    if (!tabela)
        return;
    const ReportTable t = ler(relestoque::ConsultaNome(RegistroEstoque::TabelaPreco, *tabela, empresa()));
    // A code that finds no row is treated like no table at all, without an error.
    if (t.linhas.empty())
        return;
    const ReportRow r(t, 0);
    NomeTabela = r.texto(QStringLiteral("NOME")).trimmed();
    // A null percentage leaves Indexador unset, and PrecoIndexado() then returns the price
    // unchanged, the same result as 0.
    if (!r.valor(QStringLiteral("INDEXADOR")).isNull())
        Indexador = r.numero(QStringLiteral("INDEXADOR"));
}

QList<ConsultaRelatorio> RelListaPreco::consultas() const
{
    // The option is fixed at false but has no effect: for Geral the filter is always active
    // products with any stock.
    return {{SqlLista(ListaPreco::Geral, false, QString(),
                      QStringLiteral("G.DESCRICAO, P.GRUPO, P.DESCRICAO, MA.DESCRICAO, P.PRODUTO")),
             parametrosLista()}};
}

void RelListaPreco::cabecalhoPagina(int pagina)
{
    topo(pagina, QStringLiteral("Listagem de Precos "), NegritoExpandido, FormaEmpresa::NegritoAzul, true,
         QStringLiteral("PAGINA.:"), QStringLiteral("Emissão:"));
    RELATORIO.ImpF(4, 1, QStringLiteral("Tabela :") + NomeTabela, Estilo::Negrito, QColor(Qt::red));
    // Both boxes have the same total width. With stock shown, the brand's 28 positions are split
    // into 17 for the brand, one bar and 10 for the stock, so the price column stays where it is.
    const QString regra =
        comEstoque()
            ? QStringLiteral("+-------+---------------------------------------------------------------------------+-------+-----------------+----------+-------------+")
            : QStringLiteral("+-------+---------------------------------------------------------------------------+-------+----------------------------+-------------+");
    const QStringList caixa =
        comEstoque()
            ? QStringList{regra,
                          QStringLiteral("|       |                                                                           |       |                 |          |      Preço  |"),
                          QStringLiteral("|Codigo |Descrição                                                                  |Medida |Marca            |Estoue    |      Venda  |"),
                          regra}
            : QStringList{regra,
                          QStringLiteral("|       |                                                                           |       |                            |      Preço  |"),
                          QStringLiteral("|Codigo |Descrição                                                                  |Medida |Marca                       |      Venda  |"),
                          regra};
    for (int i = 0; i < caixa.size(); ++i)
        RELATORIO.ImpF(5 + i, 1, caixa[i], Estilo::Cpi17);
    Linha = 9;
}

void RelListaPreco::percorrer(LeitorLinhas &linhas)
{
    PorChave(
        linhas, "GRUPO",
        [this](const ReportRow &r) {
            quebra(61, true);
            // A blank line stays above the group's name, and the first product follows directly
            // under it.
            RELATORIO.ImpF(Linha + 1, 2, QStringLiteral("GRUPO :") + Texto(r, "NOME_GRUPO"), Estilo::Negrito);
            Linha += 2;
        },
        [this](const ReportRow &r) {
            quebra(61, true);
            LinhaComprimida l(2);
            l.em(2, CodigoZeros(r, 7));
            l.campo(8, Texto(r, "DESCRICAO"), 45);
            l.campo(61, Texto(r, "MEDIDA"), 6);
            l.campo(67, Texto(r, "NOME_MARCA"), 17);
            // The test is the same one the header uses, so the figure is printed only when its
            // column has been drawn.
            if (comEstoque())
                l.em(79, Inteiro(Numero(r, "ESTOQUE"), 7));
            // The percentage is applied to the full price and the result rounded once: 9.99 with 5
            // gives 10.4895 and prints as 10.49.
            l.em(91, Preco(PrecoIndexado(Numero(r, "PRECO_VENDA"), Indexador), "#,##0.00"));
            condensado(Linha, l);
            ++Registros;
            ++Linha;
        },
        [] {});
}

void RelListaPreco::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
}

// ------------------------------------------------------------ complete, by group

QList<ConsultaRelatorio> RelListaPrecoGrupo::consultas() const
{
    // Unlike the list under a price table, this selection does not ask for ATIVO = 'S', so
    // inactive products on the price list are printed too.
    return {{SqlLista(ListaPreco::Grupo, opcaoTodos(), QString(),
                      QStringLiteral("G.DESCRICAO, P.GRUPO, P.DESCRICAO, MA.DESCRICAO, P.PRODUTO")),
             parametrosLista()}};
}

void RelListaPrecoGrupo::cabecalhoPagina(int pagina)
{
    topo(pagina, QStringLiteral("LISTA DE PRECOS"), NegritoExpandido);
    const QString regra =
        QStringLiteral("+-------+---------------------------------------------+---+-------------------------+----------+");
    RELATORIO.Imp(4, 1, regra);
    RELATORIO.Imp(5, 1, QStringLiteral("|PRODUTO|DESCRICAO                                    |MED|MARCA                    |     PRECO|"));
    RELATORIO.Imp(6, 1, regra);
    Linha = 7;
}

void RelListaPrecoGrupo::percorrer(LeitorLinhas &linhas)
{
    PorChave(
        linhas, "GRUPO",
        [this](const ReportRow &r) {
            // The heading uses three lines: one blank, the name, and a rule under it.
            quebra(61);
            RELATORIO.ImpF(Linha + 1, 1, Texto(r, "NOME_GRUPO"), NegritoExpandido);
            RELATORIO.Imp(Linha + 2, 1, Regua());
            Linha += 3;
        },
        [this](const ReportRow &r) {
            quebra(61);
            RELATORIO.Imp(Linha, 1, CodigoBrancos(r, 9));
            RELATORIO.Imp(Linha, 12, Campo(r, "DESCRICAO", 42));
            RELATORIO.Imp(Linha, 56, Campo(r, "MEDIDA", 3));
            RELATORIO.Imp(Linha, 60, Campo(r, "NOME_MARCA", 17));
            RELATORIO.Imp(Linha, 86, Preco(Numero(r, "PRECO_VENDA"), "#,##0.00", 10));
            ++Registros;
            ++Linha;
        },
        [] {});
}

void RelListaPrecoGrupo::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, kFimLista);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
}

// ------------------------------------------------------------ one group, one subgroup

void RelListaPrecoUm::preparar()
{
    RelListaBase::preparar();
    // One flag picks the parameter, the wording for the user and the table the name is read from,
    // so the three cannot disagree.
    const QString parametro = subgrupo_ ? QStringLiteral("SUBGRUPO") : QStringLiteral("GRUPO");
    // The code is mandatory here, since consultas() puts it into the condition in every case and
    // has no form without it.
    codigo_ = codigoObrigatorio(parametro, subgrupo_ ? QStringLiteral("subgrupo") : QStringLiteral("grupo"));
    Nome = nomeRegistro(subgrupo_ ? RegistroEstoque::Subgrupo : RegistroEstoque::Grupo, codigo_);
}

QList<ConsultaRelatorio> RelListaPrecoUm::consultas() const
{
    QVariantMap p = parametrosLista();
    if (subgrupo_) {
        // The key must match the placeholder in the condition passed to SqlLista(); the branch for
        // a group binds :GRUPO in the same way.
        p.insert(QStringLiteral("SUBGRUPO"), codigo_);
        // The brand leads the order because percorrer() breaks on MARCA for a subgroup. The list
        // of one group has no break and runs by description.
        return {{SqlLista(ListaPreco::Subgrupo, opcaoTodos(), QStringLiteral("P.SUBGRUPO = :SUBGRUPO"),
                          QStringLiteral("MA.DESCRICAO, P.MARCA, P.DESCRICAO, P.PRODUTO")),
                 p}};
    }
    p.insert(QStringLiteral("GRUPO"), codigo_);
    return {{SqlLista(ListaPreco::GrupoAnalitico, opcaoTodos(), QStringLiteral("P.GRUPO = :GRUPO"),
                      QStringLiteral("P.DESCRICAO, MA.DESCRICAO, P.PRODUTO")),
             p}};
}

void RelListaPrecoUm::cabecalhoPagina(int pagina)
{
    topo(pagina, linhaEndereco(), Estilo::Normal, FormaEmpresa::Simples, true, QStringLiteral("PAGINA.:"),
         QStringLiteral("Emissão:"));
    RELATORIO.Imp(4, 1, linhaCidade());
    RELATORIO.Imp(5, 1, Regua());
    RELATORIO.ImpF(6, 1, QStringLiteral("Lista de Preços"), Estilo::Negrito);
    RELATORIO.ImpF(7, 1, (subgrupo_ ? QStringLiteral("SUBGRUPO:") : QStringLiteral("Grupo: ")) + Nome,
                   Estilo::Negrito);
    // The middle figure column is 10 wide for a wholesale price and 11 for the stock, so the rule
    // changes together with the column titles below it.
    const QString regra =
        subgrupo_
            ? QStringLiteral("+-------+---------------------------------------------+---+--------------+----------+----------+")
            : QStringLiteral("+-------+---------------------------------------------+---+--------------+-----------+----------+");
    RELATORIO.Imp(8, 1, regra);
    RELATORIO.Imp(9, 1,
                  subgrupo_
                      ? QStringLiteral("|PRODUTO|DESCRICAO                                    |MED|MARCA         |ATACADO   |    VAREJO|")
                      : QStringLiteral("|PRODUTO|DESCRICAO                                    |MED|MARCA         |ESTOQUE    |     PRECO|"));
    RELATORIO.Imp(10, 1, regra);
    Linha = 11;
}

void RelListaPrecoUm::percorrer(LeitorLinhas &linhas)
{
    // Both walks print through this one function; only the brand spacing differs between them.
    const auto produto = [this](const ReportRow &r) {
        quebra(61);
        RELATORIO.Imp(Linha, 1, CodigoBrancos(r, 9));
        RELATORIO.Imp(Linha, 12, Campo(r, "DESCRICAO", 42));
        RELATORIO.Imp(Linha, 56, Campo(r, "MEDIDA", 3));
        // A subgroup shows two prices, PRECO_VENDA as wholesale and PRECO_CONSUMIDOR as retail. A
        // group shows the stock in the place of the first and only PRECO_VENDA, with the brand cut
        // to 12 instead of 14.
        if (subgrupo_) {
            RELATORIO.Imp(Linha, 60, Campo(r, "NOME_MARCA", 14));
            RELATORIO.Imp(Linha, 75, Preco(Numero(r, "PRECO_VENDA"), "#,##0.00", 10));
            RELATORIO.Imp(Linha, 86, Preco(Numero(r, "PRECO_CONSUMIDOR"), "#,##0.00", 10));
        } else {
            RELATORIO.Imp(Linha, 60, Campo(r, "NOME_MARCA", 12));
            RELATORIO.Imp(Linha, 75, Quantidade(Numero(r, "ESTOQUE"), "####0"));
            RELATORIO.Imp(Linha, 86, Preco(Numero(r, "PRECO_VENDA"), "#,##0.00", 10));
        }
        ++Registros;
        ++Linha;
    };
    // The rows of one group are ordered by description, so brands alternate and a break on MARCA
    // would fire on almost any row.
    if (!subgrupo_) {
        while (linhas.valido()) {
            produto(linhas.atual());
            linhas.avancar();
        }
        return;
    }
    // two blank lines above every brand
    PorChave(
        linhas, "MARCA",
        [this](const ReportRow &) {
            // `produto` calls quebra() again after the two blank lines, so the product is placed
            // by the line it will really take.
            quebra(61);
            Linha += 2;
        },
        produto, [] {});
}

void RelListaPrecoUm::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, kFimLista);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
}

// ------------------------------------------------------------ complete, by brand

QList<ConsultaRelatorio> RelListaPrecoMarca::consultas() const
{
    // The stock option does two things here: besides letting in products without stock, it
    // replaces the unit's name by its code. This layout prints neither.
    return {{SqlLista(ListaPreco::Marca, opcaoTodos(), QString(),
                      QStringLiteral("MA.DESCRICAO, P.MARCA, P.DESCRICAO, P.PRODUTO")),
             parametrosLista()}};
}

void RelListaPrecoMarca::cabecalhoPagina(int pagina)
{
    topo(pagina, QStringLiteral("LISTA DE PRECOS"), NegritoExpandido);
    RELATORIO.Imp(4, 1, Regua());
    RELATORIO.Imp(5, 1, QStringLiteral("CODIGO  DESCRICAO                                                     ESTOQUE        PRECO VENDA"));
    RELATORIO.Imp(6, 1, Regua());
    Linha = 7;
}

void RelListaPrecoMarca::percorrer(LeitorLinhas &linhas)
{
    PorChave(
        linhas, "MARCA",
        [this](const ReportRow &r) {
            // The count of the previous brand has already been printed by the closing function, so
            // it can be cleared here.
            RegistrosGrupo = 0;
            quebra(61);
            RELATORIO.ImpF(Linha, 1, QStringLiteral("MARCA : ") + Texto(r, "NOME_MARCA"), NegritoExpandido);
            RELATORIO.Imp(Linha + 1, 1, Regua());
            Linha += 2;
        },
        [this](const ReportRow &r) {
            quebra(61);
            RELATORIO.Imp(Linha, 1, CodigoZeros(r, 9));
            RELATORIO.Imp(Linha, 12, Campo(r, "DESCRICAO", 50));
            RELATORIO.Imp(Linha, 75, Quantidade(Numero(r, "ESTOQUE"), "####0"));
            RELATORIO.Imp(Linha, 87, Preco(Numero(r, "PRECO_VENDA"), "##,##0.00"));
            ++RegistrosGrupo;
            ++Registros;
            ++Linha;
        },
        [this] {
            // Rule, count and one blank line make up the three lines added, which sets the next
            // brand or the final total apart.
            RELATORIO.Imp(Linha, 1, Regua());
            RELATORIO.ImpF(Linha + 1, 1, QString::number(RegistrosGrupo) + QStringLiteral(" REGISTROS LISTADOS NO GRUPO"),
                           Estilo::Negrito);
            Linha += 3;
        });
}

void RelListaPrecoMarca::linhasFinais()
{
    // Registros runs through all brands, so this equals the sum of the brand counts; with no rows
    // it prints 0 right under the header.
    RELATORIO.ImpF(Linha, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS NA TABELA DE PRECOS"),
                   Estilo::Negrito);
}

// ------------------------------------------------------------ pharmacy list by group

QList<ConsultaRelatorio> RelListaMedicamentoGeral::consultas() const
{
    // P.GRUPO after the group's name keeps two groups of the same name as separate blocks, each
    // with its own count.
    return {{SqlLista(ListaPreco::MedicamentoGeral, opcaoTodos(), QString(),
                      QStringLiteral("G.DESCRICAO, P.GRUPO, P.DESCRICAO, P.PRODUTO")),
             parametrosLista()}};
}

void RelListaMedicamentoGeral::cabecalhoPagina(int pagina)
{
    topo(pagina, QStringLiteral("LISTA DE PRECOS"), NegritoExpandido);
    RELATORIO.Imp(4, 1, Regua());
    RELATORIO.Imp(5, 1, QStringLiteral("CODIGO  FABRICA           DESCRICAO                           MED  DESC     ESTOQUE      PRECO  "));
    RELATORIO.Imp(6, 1, Regua());
    Linha = 7;
}

void RelListaMedicamentoGeral::percorrer(LeitorLinhas &linhas)
{
    PorChave(
        linhas, "GRUPO",
        [this](const ReportRow &r) {
            RegistrosGrupo = 0;
            quebra(61);
            // The code stands before the name, which also tells apart two groups with the same
            // name.
            RELATORIO.ImpF(Linha, 1,
                           QStringLiteral("GRUPO : ") + Zeros(Numero(r, "GRUPO"), 2) + QStringLiteral("-") +
                               Texto(r, "NOME_GRUPO"),
                           NegritoExpandido);
            RELATORIO.Imp(Linha + 1, 1, Regua());
            Linha += 2;
        },
        [this](const ReportRow &r) {
            quebra(61);
            RELATORIO.Imp(Linha, 1, CodigoZeros(r, 6));
            RELATORIO.Imp(Linha, 9, Campo(r, "NOME_MARCA", 15));
            RELATORIO.Imp(Linha, 27, Campo(r, "DESCRICAO", 35));
            // The unit is cut to four characters and a shorter one is pushed right, so it always
            // ends in column 67.
            RELATORIO.Imp(Linha, 64, Texto(r, "MEDIDA").left(4).rightJustified(4, u' '));
            // BONIFICACAO fills the DESC column. Its three-place mask runs from 69 to 71, which
            // leaves column 72 for the percent sign.
            RELATORIO.Imp(Linha, 69, Quantidade(Numero(r, "BONIFICACAO"), "##0"));
            RELATORIO.Imp(Linha, 72, QStringLiteral("%"));
            RELATORIO.Imp(Linha, 75, Quantidade(Numero(r, "ESTOQUE"), "####0"));
            // The price here is PRECO_CONSUMIDOR; the pharmacy list by brand prints PRECO_VENDA
            // instead.
            RELATORIO.Imp(Linha, 87, Preco(Numero(r, "PRECO_CONSUMIDOR"), "##,##0.00"));
            ++RegistrosGrupo;
            ++Registros;
            ++Linha;
        },
        [this] {
            RELATORIO.Imp(Linha, 1, Regua());
            RELATORIO.ImpF(Linha + 1, 1, QString::number(RegistrosGrupo) + QStringLiteral(" REGISTROS LISTADOS NO GRUPO"),
                           Estilo::Negrito);
            Linha += 3;
        });
}

void RelListaMedicamentoGeral::linhasFinais()
{
    RELATORIO.ImpF(Linha, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS NA TABELA DE PRECOS"),
                   Estilo::Negrito);
}

// ------------------------------------------------------------ pharmacy list by brand

void RelMedicamentoMarcaBase::preparar()
{
    RelListaBase::preparar();
    // The brand is optional: without a code every brand is listed.
    marca_ = codigo(QStringLiteral("MARCA"), QStringLiteral("marca"));
}

QList<ConsultaRelatorio> RelMedicamentoMarcaBase::consultas() const
{
    QVariantMap p = parametrosLista();
    // The value is bound only when there is a brand, because the SQL contains :MARCA only in that
    // case.
    if (marca_)
        p.insert(QStringLiteral("MARCA"), *marca_);
    // Brand, then group, then description is the order that the two-level walk of the brand list
    // needs.
    return {{SqlLista(ListaPreco::MedicamentoMarca, opcaoTodos(),
                      marca_ ? QStringLiteral("P.MARCA = :MARCA") : QString(),
                      QStringLiteral("MA.DESCRICAO, P.MARCA, G.DESCRICAO, P.GRUPO, P.DESCRICAO, P.PRODUTO")),
             p}};
}

void RelListaMedicamentoMarca::cabecalhoPagina(int pagina)
{
    if (pagina == 1)
        marcaAtual_.clear();
    topo(pagina, QStringLiteral("Tabela de Preços"), Estilo::Negrito, FormaEmpresa::Simples, true,
         QStringLiteral("Página.:"), QStringLiteral("Emissão:"));
    RELATORIO.ImpF(4, 1, marcaAtual_, NegritoExpandido);
    const QString regra =
        QStringLiteral("+-------+----------------------------------------------------------------+---------+----------+");
    RELATORIO.Imp(5, 1, regra);
    RELATORIO.Imp(6, 1, QStringLiteral("|Produto|Descrição                                                       |Estoque  |    Preco |"));
    RELATORIO.Imp(7, 1, regra);
    Linha = 8;
}

void RelListaMedicamentoMarca::percorrer(LeitorLinhas &linhas)
{
    QVariant marca, grupo;
    bool temMarca = false, grupoAberto = false;
    // Closes a group with a rule, its count and a blank line. It is called from three places: at a
    // new brand, at a new group and after the last row.
    const auto fimGrupoLista = [this] {
        RELATORIO.Imp(Linha, 1, Regua());
        RELATORIO.Imp(Linha + 1, 1, QString::number(RegistrosGrupo) + QStringLiteral(" Registros Listados"));
        Linha += 3;
    };
    while (linhas.valido()) {
        const ReportRow r = linhas.atual();
        // A new brand first closes the open group while the old page is still current; after
        // Novapagina() its count would land under the wrong brand.
        if (!temMarca || r.valor(QStringLiteral("MARCA")) != marca) {
            if (grupoAberto)
                fimGrupoLista();
            // Clearing the flag makes the group heading print again even if the code is unchanged:
            // brand A ending in group 3 and brand B starting in group 3 get a heading each.
            grupoAberto = false;
            // The name must be set before Novapagina(), because the header of the new page prints
            // it.
            marcaAtual_ = Texto(r, "NOME_MARCA");
            // The first brand goes onto the page already open, so only the name is written, on the
            // line its header left blank. Later brands get it from the header itself.
            if (temMarca)
                RELATORIO.Novapagina(); // every brand on a page of its own
            else
                RELATORIO.ImpF(4, 1, marcaAtual_, NegritoExpandido);
            quebra(63);
            marca = r.valor(QStringLiteral("MARCA"));
            temMarca = true;
        }
        if (!grupoAberto || r.valor(QStringLiteral("GRUPO")) != grupo) {
            if (grupoAberto)
                fimGrupoLista();
            // The count starts over after fimGrupoLista() has printed the old one; reversing the
            // two would print 0.
            RegistrosGrupo = 0;
            quebra(63);
            RELATORIO.ImpF(Linha, 1, QStringLiteral("GRUPO : ") + Texto(r, "NOME_GRUPO"), Estilo::Negrito);
            RELATORIO.Imp(Linha + 1, 1, Regua());
            Linha += 2;
            grupo = r.valor(QStringLiteral("GRUPO"));
            grupoAberto = true;
        }
        quebra(63);
        RELATORIO.Imp(Linha, 1, CodigoZeros(r, 6));
        // Sixty characters from column 9, filled up with dots, end at column 68, clear of the
        // stock at 75.
        RELATORIO.Imp(Linha, 9, Campo(r, "DESCRICAO", 60, u'.'));
        RELATORIO.Imp(Linha, 75, Quantidade(Numero(r, "ESTOQUE"), "####0"));
        RELATORIO.Imp(Linha, 87, Preco(Numero(r, "PRECO_VENDA"), "##,##0.00"));
        ++RegistrosGrupo;
        ++Registros;
        ++Linha;
        linhas.avancar();
    }
    // The last group is closed here, since the loop closes a group only when another row follows.
    // With no rows at all nothing is open and only the total is printed.
    if (grupoAberto)
        fimGrupoLista();
}

void RelListaMedicamentoMarca::linhasFinais()
{
    RELATORIO.ImpF(Linha, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS NA TABELA DE PRECOS"),
                   Estilo::Negrito);
}

// ------------------------------------------------------------ the order form

RelFormularioPedido::RelFormularioPedido() { RELATORIO.TitulodoRelatorio = QStringLiteral("Formulário Pedido"); }

void RelFormularioPedido::cabecalhoPagina(int) { Linha = 2; }

void RelFormularioPedido::blocoCliente()
{
    // The company's own area code is printed before each phone blank, so the customer writes only
    // the number.
    const QString ddd = QLatin1Char('(') + dadosEmpresa.ddd.trimmed() + QLatin1Char(')');
    RELATORIO.ImpF(1, 35, QStringLiteral("CADASTRO DO CLIENTE"), Estilo::Negrito);
    RELATORIO.Imp(2, 1, Regua());
    const QStringList bloco{
        QStringLiteral("Nome.....:______________________________________________________________"),
        QStringLiteral("Fantasia.:______________________________________________________________"),
        QStringLiteral("Endereco.:________________________________________________Nr:___________"),
        QStringLiteral("Cidade...:________________________________________________UF:___________"),
        QStringLiteral("CPF......:___.___.___-____"),
        QStringLiteral("CNPJ.....:____.____.____.______-___"),
        QStringLiteral("FONE.....:") + ddd + QStringLiteral("__________") + ddd + QStringLiteral("_____________") + ddd +
            QStringLiteral("___________ ") + ddd + QStringLiteral("___________"),
        QStringLiteral("e-mail...:______________________________________________________________"),
        QStringLiteral("facebook.:______________________________________________________________")};
    for (int i = 0; i < bloco.size(); ++i)
        RELATORIO.Imp(3 + i, 1, bloco[i]);
    // These two share the lines of CPF and CNPJ, whose blanks end before column 40. They are
    // placed by fixed line numbers, so reordering the list above would put them beside the wrong
    // fields.
    RELATORIO.Imp(7, 40, QStringLiteral("RG..:____________ SSP:___________"));
    RELATORIO.Imp(8, 40, QStringLiteral("I.E.:____________________________"));
    RELATORIO.ImpF(12, 1,
                   QStringLiteral("----------------------------------------[PEDIDO]------------------------------------------------"),
                   Estilo::Negrito);
    Linha = 12;
}

void RelFormularioPedido::percorrer(LeitorLinhas &linhas)
{
    // The customer block goes first since it sets the line the walk starts from. It stands outside
    // the loop, so it prints once a run, even when no product is selected.
    blocoCliente();
    // coluna is 1 for the left half and 49 for the right; itens counts within the group and tells
    // which half comes next.
    int coluna = 1, itens = 0;
    // The line is kept outside the row function because the right half is added to what the left
    // half put in it.
    LinhaComprimida linha;
    PorChave(
        linhas, "GRUPO",
        [&](const ReportRow &r) {
            quebra(63);
            RELATORIO.ImpF(Linha + 1, 1, Texto(r, "NOME_GRUPO"), Estilo::Negrito);
            // The name takes the second of these three lines, with a blank one above and below.
            Linha += 3;
            // A group always begins on the left, even when the one before ended with its right
            // half empty.
            coluna = 1;
            itens = 0;
        },
        [&](const ReportRow &r) {
            quebra(63);
            // both halves of a line are one compressed write from column 4
            // (fields close on the page never cover one another); the box of
            // the left half stands at column 1 in bold
            if (coluna == 1) {
                RELATORIO.ImpF(Linha, 1, QStringLiteral("[ ]"), Estilo::Negrito);
                // A fresh line drops the two products of the line before.
                linha = LinhaComprimida(4);
            } else {
                linha.em(coluna, QStringLiteral("[ ]"));
            }
            // The offsets are the same for both halves: the code stands at column 4 on the left
            // and at 52 on the right.
            linha.em(coluna + 3, CodigoZeros(r, 5));
            linha.campo(coluna + 7, Texto(r, "DESCRICAO").leftJustified(30, u'.', true), 30);
            linha.em(coluna + 29, Preco(Numero(r, "PRECO_VENDA"), "#,##0.00"));
            linha.em(coluna + 35, QStringLiteral(" X ___ = ________"));
            // The line is written after each product, so a group with an odd count still gets its
            // last left half. For a right half the same line is written again, now holding both
            // products.
            condensado(Linha, linha);
            ++Registros;
            // The first product moves coluna to 49 and leaves Linha alone, so the second lands
            // beside it; the second goes two lines down and back to column 1. With three products
            // Linha is still on the last one when the group closes, and the extra line added there
            // keeps the next heading clear of it.
            if (++itens % 2 == 1) {
                coluna += 48;
            } else {
                Linha += 2;
                coluna = 1;
            }
        },
        [this] { Linha += 1; });
}
