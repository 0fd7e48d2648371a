/*
 * Prints the customer register as a text listing, one line per customer. The kind given to the
 * constructor is fixed for the run and decides the filters, the sort order, the header lines and
 * the columns. The queries bring the rows and the names of the salesperson and city; the header is
 * built from those names, and each row is then written at Linha, the line counter that the page
 * header sets and the row and closing methods move on.
 */
#include "customer_listings.h"

#include "core/data/query.h"
CabecalhoPadrao CabecalhoListagemClientes()
{
    CabecalhoPadrao c;
    c.formaEmpresa = FormaEmpresa::Negrito;
    c.rotuloPagina = QStringLiteral("FOLHA..:");
    c.digitosPagina = 0;
    c.titulo = QStringLiteral("LISTAGEM DE CLIENTE");
    return c;
}

// An empty list is the sign by which cabecalhoPagina knows the city listing. By salesperson and
// city, the CIDADE heading drops out because the header already names the city.
QStringList ListagemClientes::cabecalhoColunas() const
{
    if (membro_ == Membro::Cidade)
        return {};
    if (membro_ == Membro::VendedorCidade)
        return {QStringLiteral("COD   FANTASIA                   ENDERECO                       BAIRRO                    ")};
    return {QStringLiteral("COD   FANTASIA                   ENDERECO                       BAIRRO              CIDADE")};
}

QList<ConsultaRelatorio> ListagemClientes::consultas() const
{
    QString sql = QStringLiteral(
        "SELECT C.CLIENTE, C.FANTASIA, C.RAZAO, CI.DESCRICAO AS CIDADE, C.ENDERECO, C.BAIRRO");
    if (membro_ == Membro::Cidade)
        sql += QStringLiteral(", C.CADASTRO, C.NUMERO, C.CNPJ, C.INSCRICAO, C.FONEI, C.CONTATO, C.ULTIMO_PEDIDO, "
                              "C.ULTIMO_PEDIDO_DATA");
    // The condition that is always true lets each filter below be added with its own AND, whether
    // one, both or none apply.
    sql += QStringLiteral(" FROM CLIENTE C JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE 1 = 1");
    if (porVendedor())
        sql += QStringLiteral(" AND C.VENDEDOR = :VENDEDOR");
    if (porCidade())
        sql += QStringLiteral(" AND CI.CIDADE = :CIDADE");
    // CLIENTE closes both sort orders so that customers with equal names keep a fixed order from
    // run to run.
    sql += membro_ == Membro::Cidade ? QStringLiteral(" ORDER BY C.BAIRRO, C.NUMERO, C.FANTASIA, C.CLIENTE")
                                     : QStringLiteral(" ORDER BY C.FANTASIA, C.CLIENTE");
    const QVariantMap p{{QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR"))},
                        {QStringLiteral("CIDADE"), codigo(QStringLiteral("CIDADE"))}};
    // The order counts: cabecalho reads the salesperson's name as nome(1) and the city's as
    // nome(2).
    return {consulta(sql, p),
            consultaNome(QStringLiteral("VENDEDOR")),
            consultaNome(QStringLiteral("CIDADE"))};
}

CabecalhoPadrao ListagemClientes::cabecalho() const
{
    CabecalhoPadrao c = CabecalhoListagemClientes();
    c.colunas = cabecalhoColunas();
    const QString vendedor = zeros(codigo(QStringLiteral("VENDEDOR")), 3) + QStringLiteral("-") + nome(1);
    const QString cidade = zeros(codigo(QStringLiteral("CIDADE")), 3) + QStringLiteral("-") + nome(2);
    switch (membro_) {
    case Membro::Geral: break;
    case Membro::Vendedor:
        c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR : ") + vendedor, Estilo::Negrito};
        break;
    case Membro::Cidade:
        c.linhasExtras << LinhaCabecalho{QStringLiteral("CIDADE : ") + cidade, Estilo::Negrito};
        break;
    case Membro::VendedorCidade:
        c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR : ") + vendedor, Estilo::Negrito}
                       << LinhaCabecalho{QStringLiteral("CIDADE   : ") + cidade, Estilo::Negrito};
        break;
    }
    return c;
}

void ListagemClientes::cabecalhoPagina(int pagina)
{
    const CabecalhoPadrao c = cabecalho();
    if (!c.colunas.isEmpty()) {
        Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
        return;
    }
    // the city listing: its line 4 and one rule (line 5), no column headings;
    // the first customer takes the line of the second rule
    ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
    RELATORIO.Imp(6, 1, QString(96, u' '));
    Linha = 6;
}

void ListagemClientes::detalhe(const ReportRow &row)
{
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("CLIENTE")), 5));
    RELATORIO.Imp(Linha, 7, ajustar(row.texto(QStringLiteral("FANTASIA")).trimmed(), 25));
    RELATORIO.Imp(Linha, 34, ajustar(row.texto(QStringLiteral("ENDERECO")).trimmed(), 30));
    // With the city column left out, the district may run to 25 characters from column 65;
    // otherwise it stops at 18, ending at column 82, before the city at 85.
    const bool vc = membro_ == Membro::VendedorCidade;
    RELATORIO.Imp(Linha, 65, ajustar(row.texto(QStringLiteral("BAIRRO")).trimmed(), vc ? 25 : 18));
    if (!vc)
        RELATORIO.Imp(Linha, 85, ajustar(row.texto(QStringLiteral("CIDADE")).trimmed(), 12));
    ++Registros;
    ++Linha;
}

void ListagemClientes::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(Registros));
    Linha += 2;
}
