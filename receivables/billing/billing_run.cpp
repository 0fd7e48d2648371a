/*
 * Writes a month's billing to the database: titles with their one instalment, service invoices,
 * and service orders that bring both with them. A COBRANCA_MENSAL row per customer, month and step
 * marks what is done, in the same transaction as the document it stands for, and that table's key
 * keeps two runs from billing a step twice. The two monthly runs hand a test and a writer to one
 * chunked loop, while a service order is written for a single customer in one transaction. The
 * company's parameters are read before the writing starts.
 */
#include "billing_run.h"

#include "billing_rules.h"

#include "accounting/journal.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"
#include "invoicing/fiscal_numbering.h"
#include "receivables/receivable_numbers.h"

#include <QElapsedTimer>
#include <QSysInfo>
#include <QTime>

#include <exception>
#include <set>
#include <stdexcept>

namespace
{

// These readers turn a database null into an empty text or a zero, so the code below cannot tell a
// missing code or amount from a zero one. A customer with a null amount is therefore handled as
// one without value.
QString texto(const Row &r, int i) { return dbvalue::isNull(r[i]) ? QString() : dbvalue::toString(r[i]).trimmed(); }
int inteiro(const Row &r, int i) { return dbvalue::isNull(r[i]) ? 0 : int(dbvalue::toInt(r[i])); }
Decimal decimal(const Row &r, int i) { return dbvalue::isNull(r[i]) ? Decimal() : dbvalue::toDecimal(r[i]); }
QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

// The rows are returned by value, so they outlive the local query. Parameters are given in the
// order they appear in the statement.
std::vector<Row> linhas(Connection &c, const QString &sql, const QVariantList &valores)
{
    Query q(&c);
    q.setSQL(sql);
    AbrirConsultaSQL(q, valores);
    return q.rows();
}

// Runs a statement prepared once on the connection with its values in order.
void executar(Connection &c, const QString &sql, const QVariantList &valores)
{
    c.prepared(sql).ExecSQL(std::vector<QVariant>(valores.begin(), valores.end()));
}

// Who wrote a row, on which workstation and when. One stamp is shared by the rows written for a
// customer, so that they carry the same time.
struct Carimbo {
    QString usuario, terminal;
    QDate data;
    QTime hora;
};

// The milliseconds are dropped, and both names are cut to 30 characters. The machine's host name
// stands in when no terminal name is set.
Carimbo carimbo()
{
    const QTime agora = QTime::currentTime();
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    return {UsuarioAtual.left(30), terminal.left(30), QDate::currentDate(),
            QTime(agora.hour(), agora.minute(), agora.second())};
}

const QString kJaCobrado = QStringLiteral("SELECT 1 FROM COBRANCA_MENSAL WHERE EMPRESA = :EMPRESA AND "
                                          "CLIENTE = :CLIENTE AND COMPETENCIA = :COMPETENCIA AND ETAPA = :ETAPA");

// Tells whether the customer already has the mark of this step and month. Parameters are set by
// position, so their order here must follow the one in kJaCobrado.
bool jaCobrado(Connection &c, int empresa, int cliente, const QDate &competencia, const char *etapa)
{
    Query &q = c.prepared(kJaCobrado);
    q.setParam(0, empresa);
    q.setParam(1, cliente);
    q.setParam(2, competencia);
    q.setParam(3, QString::fromLatin1(etapa));
    q.Open();
    return !q.IsEmpty();
}

// The month's mark of the customer, written first in its transaction: a
// mark already there, or one another workstation is writing now, refuses it
// with the table's key (after that workstation's commit).
void marcar(Connection &c, int empresa, int cliente, const QDate &competencia, const char *etapa, int documento,
            const Carimbo &k)
{
    // `documento` is the title's number for step F, the invoice's NUMERO for step N and the
    // order's number for step O. `competencia` has to be the first day of the month, as
    // CompetenciaCobranca gives it: another day would make a different key and let the month be
    // billed again.
    executar(c,
             QStringLiteral("INSERT INTO COBRANCA_MENSAL (EMPRESA, CLIENTE, COMPETENCIA, ETAPA, DOCUMENTO, "
                            "LCTO_USUARIO, LCTO_TERMINAL, LCTO_DATA, LCTO_HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {empresa, cliente, competencia, QString::fromLatin1(etapa), documento, k.usuario, k.terminal, k.data,
              k.hora});
}

// What differs between a title of the monthly run and one of a service order. `os` at zero means
// no order, and it also decides which document number the journal entry gets.
struct Titulo {
    QString titulo, anotacao;
    int plano = 0, especie = 0, planoContas = 0;
    QVariant natureza; // null: none
    int os = 0;
    // the billing's transaction posts: the title's account debited, the
    // transaction's credited
    bool contabilizar = false;
    int contaCredora = 0;
};

// the title `receber` and its one instalment, and its journal entry when
// the billing's transaction posts (through the one posting routine)
void inserirTitulo(Connection &c, int empresa, int receber, const QDate &emissao, const ClienteCobranca &cli,
                   const Titulo &t, const QDate &vencimento, int codigoBoleto, const Carimbo &k)
{
    // The title's text is cut to 30 characters and its note to 100. The total is the customer's
    // amount before discount; the discount goes on the instalment below.
    executar(c,
             QStringLiteral("INSERT INTO RECEBER (EMPRESA, RECEBER, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "PLANO_CONTAS, NATUREZA, ANOTACAO, PEDIDO, OS, LANCTO_USUARIO, LANCTO_TERMINAL, "
                            "LANCTO_DATA, LANCTO_HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
             {empresa, receber, cli.cliente, t.titulo.left(30), emissao, dec(cli.valor), t.plano, t.especie,
              t.planoContas, t.natureza, t.anotacao.left(100), t.os, k.usuario, k.terminal, k.data, k.hora});
    const int fatura = NumeroFaturaReceber(c);
    // The single instalment carries the whole amount. DIAS is a fixed 30 whatever the real
    // distance to the due date, and the discount is stored as a value, with its percentage at
    // zero.
    executar(c,
             QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                            "VALOR_RECEBIDO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, CODIGO_COBRANCA, BANCO, BOLETO) "
                            "VALUES (?, ?, 1, ?, ?, 30, 0, ?, 0, ?, ?, '')"),
             {fatura, receber, dec(cli.valor), vencimento, dec(cli.desconto), codigoBoleto, cli.banco});
    if (!t.contabilizar)
        return;
    // Title 123 of the monthly run is posted as "CB0000123"; the title of a service order is
    // posted under its own text, such as "OS0000045".
    const QString documento = t.os ? t.titulo : QStringLiteral("CB%1").arg(receber, 7, 10, QLatin1Char('0'));
    const int lancamento =
        InserirContabil(c, empresa, QStringLiteral("S"), emissao, documento, t.planoContas, t.contaCredora,
                        (QStringLiteral("Ref: DOC:") + documento + QStringLiteral(" - ") + cli.fantasia.trimmed()).left(255),
                        cli.valor);
    // The entry's number is kept on the title, which ties the two together. Being part of the
    // caller's transaction, the title, the entry and this link are kept or undone as one.
    executar(c, QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = ? WHERE RECEBER = ?"), {lancamento, receber});
}

// `numero` is the invoice's key in the tables, while `nf` is the fiscal number, drawn separately.
struct NumerosNota {
    int numero = 0;
    long long nf = 0;
};

// Model and series for the company's invoices. No NF row means that the company has no invoice
// numbering, which the callers report before they write anything.
std::optional<SerieNF> lerSerie(Connection &c, int empresa)
{
    const auto r = linhas(c, QStringLiteral("SELECT MODELO, SERIE FROM NF WHERE EMPRESA = :EMPRESA"), {empresa});
    if (r.empty())
        return std::nullopt;
    return SerieNF{inteiro(r.front(), 0), texto(r.front(), 1)};
}

// the service invoice `numero` of the customer, with the next fiscal
// number, and its one service row
NumerosNota inserirNota(Connection &c, int empresa, int numero, const ParametrosCobranca &p, const SerieNF &s,
                        const ClienteCobranca &cli, int cfop, int os, const Carimbo &k)
{
    NumerosNota n;
    n.numero = numero;
    n.nf = GerarSequenciaNF(c, empresa);
    // The exception leaves the customer's mark uncommitted. In the monthly run it ends the run
    // after this customer, and in the service order it abandons the whole order.
    if (n.nf == 0)
        throw std::runtime_error("Numeração de notas fiscais da empresa não cadastrada !!!");
    // The tax amount, to two places, goes on the invoice, and the service row below takes the
    // rate: 250.00 at 5 percent gives 12.50 here and 5 there.
    const Decimal iss = (cli.valor * p.iss).divide(Decimal(100), 2);
    // The emission date is the day of the stamp, not the run's emission date, which only sets the
    // month billed. An invoice without a service order gets a null OS rather than zero.
    executar(c,
             QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, "
                            "MODELO, SERIE, CFOP, EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, "
                            "DESCONTO, MENSAGEM, TOTAL, TOTAL_ISS, ICMS, FUNRURAL, TRANSPORTADOR, ESPECIE, MARCA, "
                            "FRETE, QUANTIDADE, PESOBRUTO, PESOLIQUIDO, DESCONTO_ICMS, BASE_CALC_ICMS, "
                            "ICMS_SUBSTITUICAO, BASE_CALC_ICMS_SUBST, FRETE_TIPO, SEGURO, DESPESAS, IPI, OS, "
                            "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (?, ?, ?, ?, 0, 'N', ?, ?, "
                            "?, ?, 0, 0, ?, ?, 0, 0, ?, ?, ?, 0, 0, ?, '', '', 0, 0, 0, 0, 0, 0, 0, 0, '2', 0, 0, 0, "
                            "?, ?, ?, ?, ?)"),
             {empresa, n.numero, p.transacao, n.nf, s.modelo, s.serie, cfop, k.data, cli.cliente, p.formaPgto,
              p.mensagem, dec(cli.valor), dec(iss), p.transportador, os == 0 ? QVariant() : QVariant(os), k.usuario,
              k.terminal, k.data, k.hora});
    executar(c,
             QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, ISS, "
                            "CFOP, VALOR_CONTABIL) VALUES (?, ?, 1, ?, 1, ?, 0, ?, ?, 0)"),
             {empresa, n.numero, p.servico, dec(cli.valor), dec(p.iss), cfop});
    return n;
}

QString nomeCliente(const ClienteCobranca &cli)
{
    // The trade name is used only when the customer has no company name.
    return QStringLiteral("%1 - %2").arg(cli.cliente).arg(cli.razao.isEmpty() ? cli.fantasia : cli.razao);
}

QString mesAno(const QDate &d) { return d.toString(QStringLiteral("MM/yyyy")); }

// the customers with the month's mark of the step when a run starts, read
// once: a run then costs one transaction per customer billed
std::set<int> clientesCobrados(Connection &c, int empresa, const QDate &competencia, const char *etapa)
{
    std::set<int> out;
    for (const Row &r : linhas(c,
                               QStringLiteral("SELECT CLIENTE FROM COBRANCA_MENSAL WHERE EMPRESA = :EMPRESA AND "
                                              "COMPETENCIA = :COMPETENCIA AND ETAPA = :ETAPA"),
                               {empresa, competencia, QString::fromLatin1(etapa)}))
        out.insert(inteiro(r, 0));
    return out;
}

// One step of a run over the customers (`etapa` of COBRANCA_MENSAL), in
// chunks of kClientesPorLoteCobranca customers, each chunk one transaction.
// `avaliar(cli, r)` tells whether the customer is to be billed (or counts in
// `r` why not); a customer with the month's mark when the run started
// (`cobrados`) is billed before; the others are written by `escrever(cli)`,
// which answers the document, under a savepoint of their own. A mark another
// workstation wrote meanwhile refuses the customer by the table's key: it
// counts as billed before, and the chunk goes on. A conflict with another
// workstation repeats the chunk whole. Another error, or the run cancelled
// through `progresso`, stops the run after that customer: the chunk's
// customers before it are committed with their marks, so the run started
// again bills only the customers after them.
template <typename Avaliar, typename Escrever>
ResultadoCobranca cobrarEmLotes(Connection &c, int empresa, const QDate &competencia, const char *etapa,
                                const std::vector<ClienteCobranca> &clientes, const ProgressoImportacao &progresso,
                                Avaliar &&avaliar, Escrever &&escrever)
{
    // Read before the first chunk opens and not refreshed. It spares a refused insert for
    // customers billed earlier; marks that appear later are caught by the table's key.
    const std::set<int> cobrados = clientesCobrados(c, empresa, competencia, etapa);
    const Repeticao repeticao;
    ResultadoCobranca r;
    const int total = int(clientes.size());
    int inicio = 0;
    while (inicio < total && !r.cancelado) {
        ResultadoCobranca lote; // what the chunk did, added to the answer once committed
        // Holds an error back until the chunk is committed, so that the customers written before
        // it are not lost.
        std::exception_ptr erro;
        int fim = inicio;
        for (int tentativa = 1;; ++tentativa) {
            // A repeated attempt starts again from the chunk's first customer, so the counts,
            // warnings and held error of the abandoned attempt must be dropped, or customers would
            // be counted twice.
            lote = ResultadoCobranca{};
            erro = nullptr;
            fim = inicio;
            try {
                TransactionScope tx(c);
                // With chunks of 50, for instance, 120 customers are taken as 0 to 49, 50 to 99
                // and 100 to 119.
                while (fim < total && fim < inicio + kClientesPorLoteCobranca && !erro) {
                    // The index moves on before the customer is handled, so `fim` counts the
                    // customers looked at, a failed one included, and is the figure given to the
                    // progress call.
                    const ClienteCobranca &cli = clientes[size_t(fim++)];
                    // The test comes before the look at the marks, so a customer whose amount is
                    // now zero counts as without value even if the month was billed already.
                    if (!avaliar(cli, lote)) {
                        // told in the answer
                    } else if (cobrados.count(cli.cliente)) {
                        ++lote.jaCobrados;
                    } else {
                        // Times this customer's writing alone, so that a conflict that used up the
                        // whole waiting time can be told from a quick one.
                        QElapsedTimer relogio;
                        relogio.start();
                        try {
                            // If `escrever` throws, the scope is left before the handlers below
                            // run, so jaCobrado looks for the mark after this customer's attempt
                            // has ended. The document is counted only after the release.
                            SavepointScope passo(c);
                            const int documento = escrever(cli);
                            passo.release();
                            lote.documentos.push_back(documento);
                            ++lote.gerados;
                        } catch (const DbError &e) {
                            // A key violation alone is not proof of an earlier billing, as other
                            // tables have keys too. The mark is looked up, and without it the
                            // error goes on to the branches below.
                            if (e.kind() == DbError::Kind::UniqueKey &&
                                jaCobrado(c, empresa, cli.cliente, competencia, etapa))
                                ++lote.jaCobrados;
                            else if (ConflitoRepetivel(e) && !repeticao_detalhe::esperouOTempoTodo(c, relogio))
                                throw;
                            else if (ConflitoRepetivel(e))
                                erro = std::make_exception_ptr(repeticao_detalhe::esperaEsgotada(e));
                            else
                                erro = std::current_exception();
                        } catch (const std::exception &) {
                            erro = std::current_exception();
                        }
                    }
                    // Called after each customer, skipped ones too, but not after an error. An
                    // answer of false stops the run with this customer's work kept. After a
                    // repeated chunk the count goes back to the chunk's start.
                    if (!erro && progresso && !progresso(fim, total))
                        lote.cancelado = true;
                    if (lote.cancelado)
                        break;
                }
                // Reached also with a held error or a cancelled run, which is how the customers
                // done so far keep their documents and marks.
                tx.commit();
                break;
            } catch (const DbError &e) {
                // Anything but a repeatable conflict, or a conflict on the last attempt, leaves
                // the function here. This chunk is lost, but the chunks committed before it stay.
                if (!ConflitoRepetivel(e) || tentativa >= repeticao.tentativas)
                    throw;
            }
            repeticao_detalhe::contar();
            // The pause comes after the transaction scope has been left, so nothing of this chunk
            // is held while waiting.
            repeticao_detalhe::pausar(tentativa, repeticao);
        }
        // Added only after the commit, so the answer never counts a document that was undone.
        r.gerados += lote.gerados;
        r.jaCobrados += lote.jaCobrados;
        r.semValor += lote.semValor;
        r.avisos << lote.avisos;
        r.documentos.insert(r.documentos.end(), lote.documentos.begin(), lote.documentos.end());
        r.cancelado = lote.cancelado;
        inicio = fim;
        // The caller gets the exception in place of the counts, although the documents written
        // before it are in the database.
        if (erro)
            std::rethrow_exception(erro);
    }
    return r;
}

} // namespace

// Lists the company's customers flagged for billing. The left join keeps a customer whose city is
// not registered, with city and state empty, and the customer code as the last sort key gives
// equal names a steady order.
std::vector<ClienteCobranca> ListarClientesCobranca(Connection &c, int empresa, OrdemClientesCobranca ordem)
{
    const QString sql = QStringLiteral(
        "SELECT C.CLIENTE, C.PESSOA, C.SISTEMA, C.FANTASIA, C.CNPJ, C.CPF, C.RAZAO, C.ENDERECO, C.BAIRRO, C.CEP, "
        "CI.DESCRICAO, CI.UF, C.FONEI, C.EMAIL, C.COBRANCA_VALOR, C.COBRANCA_DESCONTO, C.COBRANCA_DIA, "
        "C.COBRANCA_BANCO FROM CLIENTE C LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
        "WHERE C.EMPRESA = :EMPRESA AND C.COBRANCA = 'S' ORDER BY %1, C.CLIENTE")
                              .arg(ordem == OrdemClientesCobranca::Razao ? QStringLiteral("C.RAZAO")
                                                                          : QStringLiteral("C.FANTASIA"));
    std::vector<ClienteCobranca> out;
    for (const Row &r : linhas(c, sql, {empresa})) {
        ClienteCobranca k;
        // The positions follow the SELECT above; a column put in the middle shifts every one after
        // it.
        k.cliente = inteiro(r, 0);
        k.pessoa = texto(r, 1);
        k.sistema = texto(r, 2);
        k.fantasia = texto(r, 3);
        k.cnpj = texto(r, 4);
        k.cpf = texto(r, 5);
        k.razao = texto(r, 6);
        k.endereco = texto(r, 7);
        k.bairro = texto(r, 8);
        k.cep = texto(r, 9);
        k.cidade = texto(r, 10);
        k.uf = texto(r, 11);
        k.fonei = texto(r, 12);
        k.email = texto(r, 13);
        k.valor = decimal(r, 14);
        k.desconto = decimal(r, 15);
        k.dia = inteiro(r, 16);
        k.banco = inteiro(r, 17);
        out.push_back(std::move(k));
    }
    return out;
}

// Reads the billing codes from the company's row. The transaction is joined on the left, so a
// company whose billing transaction is not registered still gets its other parameters, only
// without journal posting.
ParametrosCobranca LerParametrosCobranca(Connection &c, int empresa)
{
    ParametrosCobranca p;
    const auto r = linhas(
        c,
        QStringLiteral("SELECT E.COBRANCA_PLANO_CONTAS, E.COBRANCA_ESPECIE, E.COBRANCA_FORMA_PGTO, "
                       "E.COBRANCA_TRANSACAO, E.COBRANCA_CFOP, E.COBRANCA_CFOP_OS, E.COBRANCA_SERVICO, "
                       "E.COBRANCA_MENSAGEM, E.COBRANCA_TRANSPORTADOR, E.COBRANCA_CODIGO_BOLETO, E.COBRANCA_ISS, "
                       "E.COBRANCA_JURO_DIARIO, E.COBRANCA_OS_ATENDIMENTO, E.COBRANCA_OS_OBJETO, "
                       "E.COBRANCA_OS_TECNICO, T.CONTABILIZAR, T.CONTA_CREDITO FROM EMPRESA E "
                       "LEFT JOIN TRANSACAO T ON T.EMPRESA = E.EMPRESA AND T.TRANSACAO = E.COBRANCA_TRANSACAO "
                       "WHERE E.EMPRESA = :EMPRESA"),
        {empresa});
    // Without a company row the answer is the default parameters, not an error.
    if (r.empty())
        return p;
    const Row &e = r.front();
    p.planoContas = inteiro(e, 0);
    p.especie = inteiro(e, 1);
    p.formaPgto = inteiro(e, 2);
    p.transacao = inteiro(e, 3);
    p.cfop = inteiro(e, 4);
    p.cfopOS = inteiro(e, 5);
    p.servico = inteiro(e, 6);
    p.mensagem = inteiro(e, 7);
    p.transportador = inteiro(e, 8);
    p.codigoBoleto = inteiro(e, 9);
    p.iss = decimal(e, 10);
    p.juroDiario = decimal(e, 11);
    p.osAtendimento = inteiro(e, 12);
    p.osObjeto = inteiro(e, 13);
    p.osTecnico = inteiro(e, 14);
    // Only an S, in either case, turns on the posting; a null or a missing transaction leaves it
    // off.
    p.contabilizar = texto(e, 15).trimmed().toUpper() == QLatin1String("S");
    p.contaCredito = inteiro(e, 16);
    return p;
}

// Answers the message of the first code not found, or an empty text when all three exist. Only the
// chart of accounts is looked up by company; the other two tables are searched by code alone.
QString VerificarParametrosCobranca(Connection &c, int empresa, const ParametrosCobranca &p)
{
    struct Verificacao {
        const char *sql;
        QVariantList valores;
        QString mensagem;
    };
    const Verificacao verificacoes[] = {
        {"SELECT 1 FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
         {empresa, p.planoContas},
         QStringLiteral("Plano de Contas %1, Não Cadastrado !!!").arg(p.planoContas)},
        {"SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {p.especie},
         QStringLiteral("Especie %1, Não Cadastrada !!!").arg(p.especie)},
        {"SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {p.formaPgto},
         QStringLiteral("Forma Pagamento %1, Não Cadastrado !!!").arg(p.formaPgto)},
    };
    for (const Verificacao &v : verificacoes)
        if (linhas(c, QString::fromLatin1(v.sql), v.valores).empty())
            return v.mensagem;
    return {};
}

// Step F: a title per customer, due on the customer's day in the month after the emission.
ResultadoCobranca GerarFinanceiroCobranca(Connection &c, int empresa, const QDate &emissao,
                                          const std::vector<ClienteCobranca> &clientes,
                                          const ProgressoImportacao &progresso)
{
    const ParametrosCobranca p = LerParametrosCobranca(c, empresa);
    const QDate competencia = CompetenciaCobranca(emissao);
    const QDate hoje = QDate::currentDate();
    // The parts common to the run's titles are filled once. The nature stays null and the order
    // zero, which marks these titles as not coming from a service order.
    Titulo t;
    t.titulo = emissao.toString(QStringLiteral("dd/MM/yyyy"));
    t.anotacao = QStringLiteral("Referente: %1/%2").arg(MesExtenso(hoje.month())).arg(hoje.year());
    t.plano = p.formaPgto;
    t.especie = p.especie;
    t.planoContas = p.planoContas;
    t.contabilizar = p.contabilizar;
    t.contaCredora = p.contaCredito;
    return cobrarEmLotes(
        c, empresa, competencia, "F", clientes, progresso,
        [&](const ClienteCobranca &cli, ResultadoCobranca &r) {
            if (cli.valor <= Decimal()) {
                ++r.semValor;
                return false;
            }
            // Day 31 with an emission in March is refused, since April has 30 days. As this
            // happens before any writing, no mark is left and the customer can be billed once the
            // day is corrected.
            if (!VencimentoCobranca(emissao, cli.dia).isValid()) {
                r.avisos << QStringLiteral("Cliente %1: o dia de vencimento %2 não existe no mês seguinte a %3.")
                                .arg(nomeCliente(cli))
                                .arg(cli.dia)
                                .arg(mesAno(emissao));
                return false;
            }
            return true;
        },
        [&](const ClienteCobranca &cli) {
            const Carimbo k = carimbo();
            // The number is drawn before the mark because the mark records it.
            const int receber = NumeroReceber(c);
            // the mark first: another workstation's run of the month waits on it
            marcar(c, empresa, cli.cliente, competencia, "F", receber, k);
            inserirTitulo(c, empresa, receber, emissao, cli, t, VencimentoCobranca(emissao, cli.dia), p.codigoBoleto,
                          k);
            return receber;
        });
}

// Step N: a service invoice per customer, with no title. A company without invoice numbering gets
// a warning in the answer and no customer is tried.
ResultadoCobranca GerarNotasCobranca(Connection &c, int empresa, const QDate &emissao,
                                     const std::vector<ClienteCobranca> &clientes,
                                     const ProgressoImportacao &progresso)
{
    const auto serie = lerSerie(c, empresa);
    if (!serie) {
        ResultadoCobranca r;
        r.avisos << QStringLiteral("Numeração de notas fiscais da empresa não cadastrada !!!");
        return r;
    }
    const ParametrosCobranca p = LerParametrosCobranca(c, empresa);
    const QDate competencia = CompetenciaCobranca(emissao);
    return cobrarEmLotes(
        c, empresa, competencia, "N", clientes, progresso,
        [&](const ClienteCobranca &cli, ResultadoCobranca &r) {
            // No due date is checked here, since the invoice stores none; a customer refused by
            // the title run for its day can still be invoiced.
            if (cli.valor > Decimal())
                return true;
            ++r.semValor;
            return false;
        },
        [&](const ClienteCobranca &cli) {
            const Carimbo k = carimbo();
            const int numero = int(LancamentoNFSaida(c));
            marcar(c, empresa, cli.cliente, competencia, "N", numero, k);
            // The run's list of documents receives the fiscal number, whereas the mark above keeps
            // the invoice's NUMERO.
            return int(inserirNota(c, empresa, numero, p, *serie, cli, p.cfop, 0, k).nf);
        });
}

// Makes the order, its invoice and its title for one customer, all or none. A refusal answers
// nothing and puts the reason in `aviso`; database errors other than a key violation are thrown.
std::optional<OSCobranca> GerarOSCobranca(Connection &c, int empresa, const QDate &emissao,
                                          const ClienteCobranca &cli, QString &aviso)
{
    aviso.clear();
    const QDate competencia = CompetenciaCobranca(emissao);
    const auto serie = lerSerie(c, empresa);
    const QDate vencimento = VencimentoCobranca(emissao, cli.dia);
    // The first reason that applies is the one told. Because the order also brings the invoice and
    // the title, a mark of any of the three steps in the month refuses it.
    if (!serie)
        aviso = QStringLiteral("Numeração de notas fiscais da empresa não cadastrada !!!");
    else if (cli.valor <= Decimal())
        aviso = QStringLiteral("Cliente %1 sem valor contratado !!!").arg(nomeCliente(cli));
    else if (!vencimento.isValid())
        aviso = QStringLiteral("Cliente %1: o dia de vencimento %2 não existe no mês seguinte a %3.")
                    .arg(nomeCliente(cli))
                    .arg(cli.dia)
                    .arg(mesAno(emissao));
    else
        for (const char *etapa : {"F", "N", "O"})
            if (jaCobrado(c, empresa, cli.cliente, competencia, etapa))
                aviso = QStringLiteral("Cliente %1 já cobrado em %2 !!!").arg(nomeCliente(cli)).arg(mesAno(emissao));
    if (!aviso.isEmpty())
        return std::nullopt;
    const ParametrosCobranca p = LerParametrosCobranca(c, empresa);
    // the registers the order names, told before anything is written
    const struct {
        const char *sql;
        int codigo;
        const char *mensagem;
    } registros[] = {{"SELECT 1 FROM ATENDIMENTO WHERE ATENDIMENTO = :CODIGO", p.osAtendimento,
                      "Atendimento %1, Não Cadastrado !!!"},
                     {"SELECT 1 FROM OBJETO WHERE OBJETO = :CODIGO", p.osObjeto, "Objeto %1, Não Cadastrado !!!"},
                     {"SELECT 1 FROM SERVICO WHERE SERVICO = :CODIGO", p.servico, "Serviço %1, Não Cadastrado !!!"}};
    // Stops at the first register missing, so the user is told of one at a time.
    for (const auto &k : registros)
        if (linhas(c, QString::fromLatin1(k.sql), {k.codigo}).empty()) {
            aviso = QString::fromUtf8(k.mensagem).arg(k.codigo);
            return std::nullopt;
        }
    if (const QString falta = VerificarParametrosCobranca(c, empresa, p); !falta.isEmpty()) {
        aviso = falta;
        return std::nullopt;
    }
    try {
        // The function may run more than once, so the order, the title and the stamp are built
        // inside it; a new attempt draws new numbers and keeps nothing of the last one.
        return RepetirEmConflito(c, [&] {
            TransactionScope tx(c);
            const Carimbo k = carimbo();
            OSCobranca o;
            o.os = int(ProximoValorGerador(c, QStringLiteral("GEN_OS")));
            marcar(c, empresa, cli.cliente, competencia, "O", o.os, k);
            executar(c,
                     QStringLiteral("INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, SITUACAO, ATENDIMENTO, ENTRADA, "
                                    "OBJETO, CLIENTE, FORMAPGTO, ESPECIE, TECNICO, TRANSPORTADOR, TIPO_FRETE, "
                                    "LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) VALUES (?, ?, ?, 'S', "
                                    "?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                     {empresa, o.os, p.transacao, p.osAtendimento, k.data, p.osObjeto, cli.cliente, p.formaPgto,
                      p.especie, p.osTecnico, p.transportador, k.usuario, k.terminal, k.data, k.hora});
            executar(c,
                     QStringLiteral("INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, "
                                    "PERCENTUAL_DESCONTO, TECNICO, ISS) VALUES (?, ?, 1, ?, 1, ?, ?, 0, ?, ?)"),
                     {empresa, o.os, p.servico, dec(cli.valor), dec(cli.desconto), p.osTecnico, dec(p.iss)});
            o.numero = int(LancamentoNFSaida(c));
            marcar(c, empresa, cli.cliente, competencia, "N", o.numero, k);
            // The invoice of an order uses the CFOP set for orders and carries the order's number,
            // unlike that of the monthly run.
            const NumerosNota n = inserirNota(c, empresa, o.numero, p, *serie, cli, p.cfopOS, o.os, k);
            o.nf = n.nf;
            Titulo t;
            // Order 123 gives the title "OS0000123", which inserirTitulo also uses as the journal
            // document because `os` is set below.
            t.titulo = QStringLiteral("OS") + PadL(QString::number(o.os), 7, QLatin1Char('0'));
            t.anotacao = QStringLiteral("REF. NF :") + PadL(QString::number(n.nf), 7, QLatin1Char('0'));
            t.plano = p.formaPgto;
            t.especie = p.especie;
            t.planoContas = p.planoContas;
    t.contabilizar = p.contabilizar;
    t.contaCredora = p.contaCredito;
            t.natureza = 1;
            t.os = o.os;
            o.receber = NumeroReceber(c);
            inserirTitulo(c, empresa, o.receber, emissao, cli, t, vencimento, p.codigoBoleto, k);
            marcar(c, empresa, cli.cliente, competencia, "F", o.receber, k);
            tx.commit();
            return std::optional<OSCobranca>(o);
        });
    } catch (const DbError &e) {
        // A mark written by another workstation after the check above shows up here as a key
        // violation and gets the same message as that check.
        if (e.kind() != DbError::Kind::UniqueKey)
            throw;
        aviso = QStringLiteral("Cliente %1 já cobrado em %2 !!!").arg(nomeCliente(cli)).arg(mesAno(emissao));
        return std::nullopt;
    }
}

// Picks titles by company and exact emission date, in number order. COBRANCA_MENSAL is not
// consulted, so a title of that date made outside the billing is listed too.
std::vector<int> TitulosEmitidosEm(Connection &c, int empresa, const QDate &emissao)
{
    std::vector<int> out;
    for (const Row &r : linhas(c, QStringLiteral("SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND EMISSAO = :EMISSAO "
                                                 "ORDER BY RECEBER"),
                               {empresa, emissao}))
        out.push_back(inteiro(r, 0));
    return out;
}
