/*
 * Prints a contact card per customer of a city and a projection of the next purchase per customer
 * and product, and builds the two forms for these reports. In both reports preparar reads the
 * parameters into members and consultas builds its SQL from them, so preparar has to come first.
 * The contact report prints a card per row in detalhe, with further queries for overdue debt and
 * the last task, while the projection walks the rows itself in percorrer. Both keep the next print
 * line in Linha and count what they printed in Registros.
 */
#include "customer_reports.h"

#include "contact_rules.h"
#include "projection_rules.h"

#include "core/access/form_launcher.h"
#include "core/report/format_float.h"
#include "core/ui/edit_mask.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>

#include <tuple>

namespace {

using relvendas::periodo;
using relvendas::regua;
using relvendas::zeros;

// An invalid date becomes an empty string, so callers can pass a missing task or visit date
// unchecked and the label is printed with nothing after it.
QString dataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// ------------------------------------------------------------------ contact sheet

QDate RelContatoCliente::hoje() const
{
    // The clock of the context wins over the system clock when one is set. The days without
    // contact and the overdue limit both take their date from here, so they agree on what today
    // is.
    return (contexto.agora ? contexto.agora() : QDateTime::currentDateTime()).date();
}

// Passes a progress line to whoever set the callback and does nothing when none is set. An empty
// string is a signal, not a message: the contact form answers it by clearing its log.
void RelContatoCliente::processamento(const QString &linha)
{
    if (Processamento)
        Processamento(linha);
}

// Clears the log before the first message, so the lines of an earlier run don't mix with this one.
// An empty vendedor_ stands for all salespeople, both in the query and in the page header.
void RelContatoCliente::preparar()
{
    processamento(QString());
    processamento(QStringLiteral("Aguarde processamento de dados..."));
    RelatorioVendas::preparar();
    cidade_ = codigo(QStringLiteral("CIDADE"), QStringLiteral("cidade"));
    vendedor_ = codigo(QStringLiteral("VENDEDOR"), QStringLiteral("vendedor"));
    nomeVendedor_ = nome(relvendas::Cadastro::Vendedor, vendedor_);
}

QList<ConsultaRelatorio> RelContatoCliente::consultas() const
{
    const bool proximo = proximoContato();
    // This word completes the names of both visit columns, so the join, the salesperson filter and
    // the period speak of the same visit. With PROXIMA they use VENDEDOR_VISITA_PROXIMA and
    // VISITA_DATA_PROXIMA.
    const QString visita = proximo ? QStringLiteral("PROXIMA") : QStringLiteral("ULTIMA");
    // The cast gives the parameter a date type, so the subtraction yields days: a last visit on 5
    // March seen on 20 March gives 15. A null purchase limit counts as 0 days, which makes the
    // limit date the last visit itself.
    QString sql = QStringLiteral(
        "SELECT CLI.CLIENTE, CLI.FANTASIA, CLI.BLOQUEADO, CLI.ENDERECO, CLI.NUMERO, CLI.BAIRRO, CLI.ZONA, CLI.CIDADE, "
        "CI.DESCRICAO AS CIDADE_NOME, CI.UF, CLI.CONTATO, CLI.DDD, CLI.FONEI, CLI.VISITA_DATA_ULTIMA, "
        "CLI.VISITA_DATA_PROXIMA, CLI.DATA_PROJECAO_COMPRA, CLI.DIAS_LIMITE_COMPRA, CLI.MENSAGEM_SELECIONAR, "
        "CLI.VISITA_HISTORICO, V.VENDEDOR, V.NOME AS NOME_VENDEDOR, Z.DESCRICAO AS ZONA_NOME, "
        "CAST(:HOJE AS DATE) - CLI.VISITA_DATA_ULTIMA AS DIAS_SEM_CONTATO, "
        "CLI.VISITA_DATA_ULTIMA + COALESCE(CLI.DIAS_LIMITE_COMPRA, 0) AS DATA_LIMITE_COMPRA "
        "FROM CLIENTE CLI JOIN CIDADE CI ON CI.CIDADE = CLI.CIDADE ");
    // the last-contact mode leaves out the customers with no last-visit salesperson
    sql += (proximo ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"))
           + QStringLiteral(" VENDEDOR V ON V.VENDEDOR = CLI.VENDEDOR_VISITA_%1 ").arg(visita);
    // A zone is identified by city and zone code together. The left join keeps a customer whose
    // zone isn't registered, with a null ZONA_NOME that detalhe turns into its own text. A null
    // ATIVO counts as active.
    sql += QStringLiteral("LEFT JOIN ZONA Z ON Z.CIDADE = CLI.CIDADE AND Z.ZONA = CLI.ZONA "
                          "WHERE CLI.EMPRESA = :EMPRESA AND CLI.CIDADE = :CIDADE AND COALESCE(CLI.ATIVO, 'S') <> 'N' ");
    // Without a city the parameter is null, and since an SQL equality with null is not true, the
    // query then returns no customer rather than those of every city.
    QVariantMap p{{QStringLiteral("EMPRESA"), empresa()},
                  {QStringLiteral("CIDADE"), cidade_ ? QVariant(*cidade_) : QVariant()},
                  {QStringLiteral("HOJE"), hoje()},
                  {QStringLiteral("INICIO"), DataInicio()},
                  {QStringLiteral("FINAL"), DataFinal()}};
    // "Todos": no salesperson filter in either mode
    if (vendedor_) {
        sql += QStringLiteral("AND CLI.VENDEDOR_VISITA_%1 = :VENDEDOR ").arg(visita);
        p.insert(QStringLiteral("VENDEDOR"), *vendedor_);
    }
    // Both ends of the period are included. A customer with no date for the chosen visit drops out
    // here, because BETWEEN on null is not true. The sort follows zone, district and street, so
    // the cards come out in address order.
    sql += QStringLiteral("AND CLI.VISITA_DATA_%1 BETWEEN :INICIO AND :FINAL "
                          "ORDER BY CI.DESCRICAO, CLI.ZONA, CLI.BAIRRO, CLI.ENDERECO, CLI.NUMERO, CLI.CLIENTE")
               .arg(visita);
    return {{sql, p}};
}

// Adds up what is still open on the customer's instalments that are past the grace period. With
// today at 20 March the limit is 12 March: an instalment due on the 12th counts, one due on the
// 13th doesn't yet. Amounts up to the minimum are dropped per instalment, before the sum, so many
// tiny remainders never add up to a restriction.
bool RelContatoCliente::VerificarFinanceiro(qlonglong cliente)
{
    processamento(QStringLiteral("Aguarde... Consultando Financeiro do cliente(%1)").arg(cliente));
    const ReportTable t = ler(
        {QStringLiteral("SELECT SUM(RP.VALOR - COALESCE(RP.VALOR_RECEBIDO, 0)) AS ABERTO FROM RECEBER R "
                        "JOIN RECEBER_PARCELA RP ON RP.RECEBER = R.RECEBER WHERE R.CLIENTE = :CLIENTE "
                        "AND RP.VALOR - COALESCE(RP.VALOR_RECEBIDO, 0) > :MINIMO AND RP.VENCIMENTO <= :LIMITE"),
         {{QStringLiteral("CLIENTE"), cliente},
          {QStringLiteral("MINIMO"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(contato::kAbertoMinimo)))},
          {QStringLiteral("LIMITE"), contato::LimiteVencimento(hoje())}}});
    // SUM without GROUP BY returns a row even when no instalment matches, so finding a row proves
    // nothing and the amount itself has to be above zero.
    return !t.linhas.empty() && dbvalue::toDecimal(t.linhas.front().front()) > Decimal();
}

// Takes the task with the highest number as the last one, whatever its opening date. With no task
// the result keeps its initial values, so the date and the state print as blanks.
RelContatoCliente::Tarefa RelContatoCliente::VerificarUltimaTarefa(qlonglong cliente)
{
    processamento(QStringLiteral("Aguarde... Consultando Tarefa do cliente(%1)").arg(cliente));
    const ReportTable t = ler({QStringLiteral("SELECT FIRST 1 NUMERO, DATA_ABERTURA, SITUACAO FROM TAREFA "
                                              "WHERE EMPRESA = :EMPRESA AND CODIGO = :CLIENTE ORDER BY NUMERO DESC"),
                               {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("CLIENTE"), cliente}}});
    Tarefa r;
    if (!t.linhas.empty()) {
        r.numero = dbvalue::toInt(t.linhas.front()[0]);
        r.abertura = dbvalue::toDate(t.linhas.front()[1]);
        r.situacao = contato::TextoSituacaoTarefa(dbvalue::toString(t.linhas.front()[2]));
    }
    return r;
}

void RelContatoCliente::cabecalhoPagina(int pagina)
{
    // the standard lines 1 to 3, then the salesperson and the mode, one rule
    // and no column headings
    const QDateTime agora = contexto.agora ? contexto.agora() : QDateTime::currentDateTime();
    RELATORIO.Imp(1, 1, regua());
    RELATORIO.Imp(2, 1, contexto.EmpresaFantasia);
    RELATORIO.Imp(2, 77, QStringLiteral("PAGINA.:") + zeros(pagina, 3));
    RELATORIO.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
    RELATORIO.Imp(3, 1, tituloCabecalho());
    RELATORIO.Imp(3, 77, QStringLiteral("EMISSÃO:") + dataTexto(agora.date()));
    RELATORIO.Imp(4, 1, vendedor_ ? QStringLiteral("Vendedor :") + QString::number(*vendedor_) + QStringLiteral("-") + nomeVendedor_
                                  : QStringLiteral("Vendedor : Todos"));
    RELATORIO.Imp(5, 1, proximoContato() ? QStringLiteral("Próximo contato") : QStringLiteral("Último contato"));
    RELATORIO.Imp(6, 1, regua());
    Linha = 7;
}

void RelContatoCliente::detalhe(const ReportRow &row)
{
    const qlonglong cliente = dbvalue::toInt(row.valor(QStringLiteral("CLIENTE")));
    // The financial check stands on the left of the || so that it runs, and shows its progress
    // line, for blocked customers as well. Either condition alone is enough to print the
    // restriction.
    const bool restricao = VerificarFinanceiro(cliente) || row.texto(QStringLiteral("BLOQUEADO")).trimmed() == QLatin1String("S");
    const Tarefa tarefa = VerificarUltimaTarefa(cliente);
    const int N = Estilo::Negrito;
    // the card's first lines stay on one page
    reservarLinhas(12);
    const int L = Linha;
    const QString zona = row.texto(QStringLiteral("ZONA_NOME")).trimmed();
    // Names are padded and also cut, so a long one can't run into the next field. The customer
    // takes 8 + 5 + 1 + 25 = 39 columns and the salesperson starts at 45; that one takes 28, up to
    // 72, and the zone starts at 75.
    RELATORIO.ImpF(L, 1, QStringLiteral("Cliente:") + zeros(cliente, 5) + QStringLiteral("-")
                             + row.texto(QStringLiteral("FANTASIA")).leftJustified(25, u' ', true), N);
    RELATORIO.ImpF(L, 45, QStringLiteral("Vendedor:") + zeros(dbvalue::toInt(row.valor(QStringLiteral("VENDEDOR"))), 3)
                              + QStringLiteral("-") + row.texto(QStringLiteral("NOME_VENDEDOR")).leftJustified(15, u' ', true), N);
    // Only a null name is reported as a missing zone. A zone that exists with a blank description
    // prints its label followed by spaces.
    RELATORIO.ImpF(L, 75, zona.isEmpty() && dbvalue::isNull(row.valor(QStringLiteral("ZONA_NOME")))
                              ? QStringLiteral("Zona: Inexistente")
                              : QStringLiteral("Zona: ") + zona.leftJustified(14, u' ', true), N);
    RELATORIO.Imp(L + 1, 1, row.texto(QStringLiteral("CIDADE_NOME")).trimmed() + QStringLiteral("-") + row.texto(QStringLiteral("UF")).trimmed());
    RELATORIO.Imp(L + 1, 45, QStringLiteral("Contato:") + row.texto(QStringLiteral("CONTATO")).trimmed());
    RELATORIO.Imp(L + 1, 75, QStringLiteral("Fone:(") + row.texto(QStringLiteral("DDD")).trimmed() + QStringLiteral(")")
                                 + row.texto(QStringLiteral("FONEI")).trimmed());
    RELATORIO.Imp(L + 2, 1, row.texto(QStringLiteral("ENDERECO")).trimmed() + QStringLiteral("-") + row.texto(QStringLiteral("NUMERO")).trimmed());
    RELATORIO.Imp(L + 2, 45, row.texto(QStringLiteral("BAIRRO")).trimmed());
    RELATORIO.Imp(L + 2, 75, QStringLiteral("Compl:"));
    RELATORIO.Imp(L + 3, 1, regua());
    RELATORIO.ImpF(L + 4, 1, restricao ? QStringLiteral("Pendencias: RESTRIÇÃO") : QStringLiteral("Pendencias: NADA CONSTA"), N);
    RELATORIO.ImpF(L + 4, 40, QStringLiteral("Tarefa: ") + FormatarNaMascara(QStringLiteral("######0"), Decimal(tarefa.numero)), N);
    RELATORIO.ImpF(L + 4, 54, dataTexto(tarefa.abertura), N);
    RELATORIO.ImpF(L + 4, 70, QStringLiteral("Status.........:") + tarefa.situacao, N);
    RELATORIO.ImpF(L + 5, 1, QStringLiteral("Inércia.: ") + row.texto(QStringLiteral("DIAS_SEM_CONTATO")).trimmed(), N);
    RELATORIO.ImpF(L + 5, 15, QStringLiteral("dias"), N);
    RELATORIO.ImpF(L + 5, 40, QStringLiteral("Projecao.....:") + dataTexto(row.data(QStringLiteral("DATA_PROJECAO_COMPRA"))), N);
    RELATORIO.ImpF(L + 5, 70, QStringLiteral("Ultimo Contato.:") + dataTexto(row.data(QStringLiteral("VISITA_DATA_ULTIMA"))), N);
    RELATORIO.ImpF(L + 6, 1, QStringLiteral("Limite..: ") + row.texto(QStringLiteral("DIAS_LIMITE_COMPRA")).trimmed(), N);
    RELATORIO.Imp(L + 6, 15, QStringLiteral("dias"));
    RELATORIO.ImpF(L + 6, 40, QStringLiteral("Data Limite..:") + dataTexto(row.data(QStringLiteral("DATA_LIMITE_COMPRA"))), N);
    RELATORIO.ImpF(L + 6, 70, QStringLiteral("Proximo Contato:") + dataTexto(row.data(QStringLiteral("VISITA_DATA_PROXIMA"))), N);
    RELATORIO.ImpF(L + 7, 1, QStringLiteral("Mensagem:"), N);
    RELATORIO.ImpF(L + 7, 10, row.texto(QStringLiteral("MENSAGEM_SELECIONAR")).trimmed(), N);
    RELATORIO.Imp(L + 8, 1, QStringLiteral("------------------------------------[Historico dos contatos]------------------------------------"));
    // From here the rows count from Linha instead of L, since the history has no fixed length and
    // may cross pages.
    Linha = L + 8;
    RELATORIO.ImpF(Linha + 1, 1,
                   QStringLiteral("Ultimo   | Vendedor    |Tipo Contato | Dt Limite|Atraso|Próximo  |Vendedor  |Tipo Contato| "
                                  "Usuário    | Data     | Televendas/Internet"),
                   Estilo::Cpi17);
    RELATORIO.Imp(Linha + 2, 1, regua());
    Linha += 3;
    // The page is checked before each line, so a long history flows on to the next page. The
    // narrow print style has to go with kLarguraHistorico: a change of one calls for a look at the
    // other.
    for (const QString &h : contato::QuebrarHistorico(row.texto(QStringLiteral("VISITA_HISTORICO")), kLarguraHistorico)) {
        verificarPagina();
        RELATORIO.ImpF(Linha, 1, h, Estilo::Cpi17);
        ++Linha;
    }
    verificarPagina();
    // Keeps the note block in one piece: its rows go from Linha + 1 to Linha + 10, within the 11
    // reserved lines. With Linha at 40 the block runs from 41 to 50, and the next card starts at
    // 52 after a blank line.
    reservarLinhas(11);
    RELATORIO.Imp(Linha + 1, 1, regua());
    // The label has 9 characters and the underscores 87, which brings the line to the same 96
    // columns as the ones below it.
    RELATORIO.Imp(Linha + 2, 1, QStringLiteral("Anotação:") + regua(87, u'_'));
    RELATORIO.Imp(Linha + 4, 1, regua(96, u'_'));
    RELATORIO.Imp(Linha + 6, 1, regua(96, u'_'));
    RELATORIO.Imp(Linha + 8, 1, QStringLiteral("Data do Lançamento:____/____/______      Supervisor:__________________________________________ "));
    RELATORIO.Imp(Linha + 10, 1, regua(96, u'*'));
    Linha += 12;
    ++Registros;
}

// Closes the sheet with the number of cards that detalhe counted in Registros, then reports the
// end of the run in the log.
void RelContatoCliente::linhasFinais()
{
    reservarLinhas(1);
    RELATORIO.Imp(Linha, 1, textoContagem(Registros));
    ++Linha;
    processamento(QStringLiteral("Concluido com sucesso"));
}

// ------------------------------------------------------------------ projection

QString RelProjecaoCliente::sqlProduto(bool umCliente)
{
    // Lists the products in confirmed-state 'S' orders, one row per customer, product and
    // salesperson. Sorting by name and then by customer code keeps a customer's rows together even
    // when two customers share a name, and percorrer depends on that to print one heading per
    // customer. With umCliente set the text contains :CLIENTE, so the caller must bind it.
    return QStringLiteral(
               "SELECT P.CLIENTE, I.PRODUTO, PR.DESCRICAO, PR.GRUPO, C.FANTASIA, C.CIDADE, CI.DESCRICAO AS CIDADE_NOME, "
               "CI.UF, P.VENDEDOR, V.NOME AS NOME_VENDEDOR, COUNT(*) AS VEZES_PEDIDO FROM PEDIDO P "
               "JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
               "JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
               "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
               "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
               "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FINAL ")
           + (umCliente ? QStringLiteral("AND P.CLIENTE = :CLIENTE ") : QString())
           + QStringLiteral("GROUP BY P.CLIENTE, I.PRODUTO, PR.DESCRICAO, PR.GRUPO, C.FANTASIA, C.CIDADE, CI.DESCRICAO, "
                            "CI.UF, P.VENDEDOR, V.NOME ORDER BY C.FANTASIA, P.CLIENTE, PR.DESCRICAO, I.PRODUTO, P.VENDEDOR");
}

QString RelProjecaoCliente::sqlPeriodo()
{
    // Finds the two latest orders of the period that contain the product, newest first. EXISTS
    // counts an order once even if the product is on several of its items; a join could return the
    // same order twice and make the interval zero. For orders of the same day the higher number
    // comes first.
    return QStringLiteral("SELECT FIRST 2 P.PEDIDO, P.EMISSAO FROM PEDIDO P WHERE P.EMPRESA = :EMPRESA "
                          "AND P.CLIENTE = :CLIENTE AND P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FINAL "
                          "AND EXISTS (SELECT 1 FROM PEDIDO_ITEM I WHERE I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                          "AND I.PRODUTO = :PRODUTO) ORDER BY P.EMISSAO DESC, P.PEDIDO DESC");
}

QStringList RelProjecaoCliente::cabecalhoColunas() const
{
    return {QStringLiteral(
        "     PRODUTO  DESCRICAO                             PEDIDO      DATA     INTERVALO     PROJECAO ")};
}

// Reads a second pair of dates besides the report period. The period chooses the orders to learn
// from, while janelaInicio_ and janelaFim_ choose which projected dates are printed.
void RelProjecaoCliente::preparar()
{
    RelatorioVendas::preparar();
    cliente_ = codigo(QStringLiteral("CLIENTE"), QStringLiteral("cliente"));
    janelaInicio_ = converterData(Parametros.value(QStringLiteral("PINICIAL")).toString());
    janelaFim_ = converterData(Parametros.value(QStringLiteral("PFINAL")).toString());
}

QList<ConsultaRelatorio> RelProjecaoCliente::consultas() const
{
    QVariantMap p{{QStringLiteral("EMPRESA"), empresa()},
                  {QStringLiteral("INICIO"), DataInicio()},
                  {QStringLiteral("FINAL"), DataFinal()}};
    // The value is bound under the same condition that puts the placeholder into the SQL below, so
    // text and parameters always match.
    if (cliente_)
        p.insert(QStringLiteral("CLIENTE"), *cliente_);
    return {{sqlProduto(cliente_.has_value()), p}};
}

// Groups the rows by customer and runs sqlPeriodo for every row to get the dates behind the
// projection. Products without a projection inside the window are passed over silently, so
// Registros counts printed products and not rows read.
void RelProjecaoCliente::percorrer(LeitorLinhas &linhas)
{
    while (linhas.valido()) {
        const QVariant cliente = linhas.atual().valor(QStringLiteral("CLIENTE"));
        bool cabecalho = false;
        // valido() is tested again before the row is read, since the advance at the end of the
        // loop may have gone past the last row.
        while (linhas.valido() && linhas.atual().valor(QStringLiteral("CLIENTE")) == cliente) {
            const ReportRow r = linhas.atual();
            verificarPagina();
            const ReportTable duas = ler({sqlPeriodo(),
                                          {{QStringLiteral("EMPRESA"), empresa()},
                                           {QStringLiteral("CLIENTE"), cliente},
                                           {QStringLiteral("INICIO"), DataInicio()},
                                           {QStringLiteral("FINAL"), DataFinal()},
                                           {QStringLiteral("PRODUTO"), r.valor(QStringLiteral("PRODUTO"))}}});
            // a product bought in one order only projects nothing
            const std::optional<projecao::Projecao> pr =
                duas.size() < 2 ? std::nullopt
                                : projecao::Projetar(dbvalue::toDate(duas.linhas[0][1]), dbvalue::toDate(duas.linhas[1][1]));
            // Projetar gets the latest order date first and the one before it second, as
            // sqlPeriodo sorts them. It may give no result either, so pr has to be tested before
            // its date is compared with the window.
            if (pr && projecao::NaJanela(pr->projetada, janelaInicio_, janelaFim_)) {
                if (!cabecalho) {
                    verificarPagina();
                    reservarLinhas(5);
                    Linha += 2;
                    // The cut widths hold the heading within the 96 columns of the page: 45 for
                    // the customer, 24 for the city and 26 for the salesperson make 95.
                    RELATORIO.ImpF(Linha + 1, 1,
                                   QStringLiteral("CLIENTE :") + zeros(dbvalue::toInt(cliente), 5) + QStringLiteral("-")
                                       + r.texto(QStringLiteral("FANTASIA")).leftJustified(30, u' ', true)
                                       + QStringLiteral(" Cidade :") + r.texto(QStringLiteral("CIDADE_NOME")).leftJustified(15, u' ', true)
                                       + QStringLiteral(" Vendedor :") + r.texto(QStringLiteral("NOME_VENDEDOR")).leftJustified(15, u' ', true),
                                   Estilo::Negrito);
                    RELATORIO.Imp(Linha + 2, 1, regua());
                    Linha += 3;
                    cabecalho = true;
                }
                RELATORIO.Imp(Linha, 5, zeros(dbvalue::toInt(r.valor(QStringLiteral("PRODUTO"))), 6));
                RELATORIO.Imp(Linha, 12, r.texto(QStringLiteral("DESCRICAO")).leftJustified(40, u'.', true));
                RELATORIO.Imp(Linha, 58, QStringLiteral("PD") + zeros(dbvalue::toInt(duas.linhas[0][0]), 7));
                RELATORIO.Imp(Linha, 68, dataTexto(pr->ultima));
                RELATORIO.Imp(Linha, 80, zeros(pr->intervalo, 4));
                RELATORIO.Imp(Linha, 87, dataTexto(pr->projetada));
                ++Registros;
                ++Linha;
            }
            // Stands outside the condition so that skipped products advance too; otherwise the
            // loop would stay on the same row forever.
            linhas.avancar();
        }
    }
}

// ------------------------------------------------------------------ forms

TRELCONTATO_CLIENTE::TRELCONTATO_CLIENTE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Relatório de Contato"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELCONTATO_CLIENTE"));
    SB->setObjectName(QStringLiteral("STATUS"));
    // Both code fields are set up alike. The last text of each tuple is the parameter name that
    // preparar looks up, so the two have to change together.
    for (auto [cadastro, edit, painel, rotulo, parametro] :
         {std::tuple{relvendas::Cadastro::Cidade, "txtCidade", "pnl_cidade", "Cidade", "CIDADE"},
          std::tuple{relvendas::Cadastro::Vendedor, "txtVendedor", "pnl_vendedor", "Vendedor", "VENDEDOR"}}) {
        CodigoRelatorio c = relvendas::CodigoDoCadastro(cadastro, QString::fromLatin1(edit), QString::fromLatin1(painel),
                                                        QString::fromLatin1(rotulo), QString::fromLatin1(parametro), conexao);
        // Only the salesperson may be left empty, meaning all of them. The city is required
        // because the query always filters by it.
        c.vazioTodos = cadastro == relvendas::Cadastro::Vendedor;
        c.avisoNaoLocalizado = QStringLiteral("Registro não encontrado !!!");
        c.avisoEmCaixa = true;
        QLineEdit *e = adicionarCodigo(c);
        if (cadastro == relvendas::Cadastro::Cidade)
            setTabOrder(e, txtDTInicio);
    }
    const QList<QRadioButton *> modos = adicionarOpcoes(
        QStringLiteral("Filtro"),
        {{QStringLiteral("chkUltimoContato"), QStringLiteral("Último Contato"), QStringLiteral("U")},
         {QStringLiteral("chkProximoContato"), QStringLiteral("Próximo Contato"), QStringLiteral("P")}},
        QStringLiteral("MODO"));
    // The buttons are taken by position, so this order has to follow the option list above.
    chkUltimoContato = modos[0];
    chkProximoContato = modos[1];
    mProcessamento = new QPlainTextEdit(this);
    mProcessamento->setObjectName(QStringLiteral("mProcessamento"));
    mProcessamento->setReadOnly(true);
    mProcessamento->setFixedHeight(mProcessamento->fontMetrics().lineSpacing() * 5 + 12);
    adicionarControle(QStringLiteral("Processamento"), mProcessamento);
    auto *carencia = new QLabel(QStringLiteral("*O financeiro considera uma carência de 7 dias !!!"), this);
    carencia->setObjectName(QStringLiteral("lblCarencia"));
    adicionarControle(QString(), carencia);
    // Connects the report's progress lines to the log box, which must exist by now. The lambda
    // holds this form, so the callback is valid only as long as the form lives.
    Relatorio().Processamento = [this](const QString &linha) {
        if (linha.isEmpty())
            mProcessamento->clear();
        else
            mProcessamento->appendPlainText(linha);
    };
    setEnterImprime(true);
    // The lambda captures nothing and opens the other form by its class name, so it doesn't depend
    // on this form's state.
    setTecla(Qt::Key_F10, [] { AbrirFormulario(QStringLiteral("TfrmCalcularMediaCliente")); });
}

TRELPROJECAO_CLIENTE::TRELPROJECAO_CLIENTE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Projeção de Venda"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELPROJECAO_CLIENTE"));
    setPeriodoDeTrabalho(false);
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Cliente, QStringLiteral("txtCliente"),
                                                    QStringLiteral("pnl_cliente"), QStringLiteral("Clente"),
                                                    QStringLiteral("CLIENTE"), conexao);
    c.avisoNaoLocalizado = QStringLiteral("Cliente não encontrado !!!");
    c.avisoEmCaixa = true;
    setTabOrder(adicionarCodigo(c), txtDTInicio);
    const EditMask mascara(mascaraData());
    // These two fields feed the projection window that preparar reads as PINICIAL and PFINAL; they
    // are separate from the period fields of the base form.
    txtPInicial = adicionarEdit(QStringLiteral("txtPInicial"), QStringLiteral("Projeção"), QStringLiteral("PINICIAL"));
    txtPFinal = adicionarEdit(QStringLiteral("txtPFinal"), QStringLiteral("Até"), QStringLiteral("PFINAL"));
    for (QLineEdit *e : {txtPInicial, txtPFinal}) {
        e->setInputMask(mascara.qtInputMask());
        e->setMaxLength(10);
    }
}

// Enter in the last field starts the report, from the main keyboard or the keypad. Returning true
// marks the key as handled and keeps it from the base class, which gets all other keys and Enter
// in other fields.
bool TRELPROJECAO_CLIENTE::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtPFinal) {
        Imprimir();
        return true;
    }
    return FormRelatorioVendas::FormKeyDown(e);
}
