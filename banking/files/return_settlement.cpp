/*
 * Settles the payments a bank's return file reports as receipts of the company's instalments. The
 * checks of header, details and amounts refuse the whole file by throwing ArquivoBancoRecusado.
 * BaixarRetorno reads and judges the titles in one read transaction and, when asked to settle,
 * works through them in chunks, one transaction each. A file with a digest also has a run row and
 * pending rows in the database, written in the same transaction as the settlements, so a later
 * reading resumes after the last commit and retries the refused titles.
 */
#include "return_settlement.h"

#include "remittance_common.h"

#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/bankfiles/cnab240_tables.h"

#include "cash/cash_posting.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "receivables/settlement_data.h" // LerPlanosEmpresaBaixa
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"
#include "titles/settlement_common.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace
{

// Leading zeros go but the last character stays: "0012" gives "12" and "000" gives "0", while a
// blank text stays empty. A field of zeros is thus kept apart from one not filled in.
QString semZeros(const QString &texto)
{
    QString t = texto.trimmed();
    while (t.size() > 1 && t.front() == QLatin1Char('0'))
        t.remove(0, 1);
    return t;
}

// the instalment number of a return record: digits only (leading zeros
// and blanks allowed), 0 when it is not one
int faturaDaChave(const QString &chave)
{
    // The zeros go before the length is checked, so "000000000123" is accepted as 123. At most
    // nine digits, 999999999, fit an int, so toInt cannot overflow. A longer or non-numeric key
    // answers 0, which BaixarRetorno treats as an instalment not found.
    const QString t = semZeros(chave);
    if (t.isEmpty() || t.size() > 9)
        return 0;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    return t.toInt();
}

// what the settlement of a title needs of its instalment, of the company
struct Parcela {
    // While this is false the other fields hold only their defaults.
    bool existe = false;
    QDate emissao, vencimento;
    int pedido = 0, notaFiscal = 0, planoTitulo = 0, planoCliente = 0, cliente = 0;
    QString titulo, razao, parcela;
    Decimal valor, recebido;
};

// one prepared statement for every title of the file
Parcela lerParcela(Connection &c, int empresa, int fatura)
{
    // The company in the filter makes another company's instalment read as not found. Customer and
    // payment plan are left joins, so a title that lacks either still comes back. The invoice is
    // one of the same sales order that is not cancelled, and order 0 matches none.
    Query &q = c.prepared(QStringLiteral(
        "SELECT R.EMISSAO, R.PEDIDO, R.PLANO_CONTAS, R.TITULO, R.CLIENTE, C.RAZAO, C.PLANO_CONTAS AS PLANO_CLIENTE, PA.PARCELA, "
        "F.PARCELAS, PA.VALOR, PA.VALOR_RECEBIDO, PA.VENCIMENTO, (SELECT FIRST 1 NF.NF FROM NF_SAIDA NF WHERE "
        "NF.EMPRESA = R.EMPRESA AND NF.PEDIDO = R.PEDIDO AND R.PEDIDO <> 0 AND NF.CANCELADA <> 'S') AS NF "
        "FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER LEFT JOIN CLIENTE C ON C.CLIENTE = "
        "R.CLIENTE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO WHERE PA.FATURA = :FATURA AND R.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    Parcela p;
    if (!q.IsEmpty()) {
        const auto v = [&](const char *coluna) { return q.value(QString::fromLatin1(coluna)); };
        p.existe = true;
        p.emissao = dbvalue::toDate(v("EMISSAO"));
        p.vencimento = dbvalue::toDate(v("VENCIMENTO"));
        p.pedido = int(dbvalue::toInt(v("PEDIDO")));
        p.notaFiscal = int(dbvalue::toInt(v("NF")));
        p.planoTitulo = int(dbvalue::toInt(v("PLANO_CONTAS")));
        p.planoCliente = int(dbvalue::toInt(v("PLANO_CLIENTE")));
        p.cliente = int(dbvalue::toInt(v("CLIENTE")));
        p.titulo = dbvalue::toString(v("TITULO")).trimmed();
        p.razao = dbvalue::toString(v("RAZAO")).trimmed();
        p.parcela = QString::number(dbvalue::toInt(v("PARCELA"))) + QLatin1Char('/') +
                    QString::number(dbvalue::toInt(v("PARCELAS")));
        p.valor = dbvalue::toDecimal(v("VALOR"));
        p.recebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
    }
    q.Close();
    return p;
}

QString dinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

// the whole file refused for the amounts of one record
[[noreturn]] void recusarValores(const TituloRetorno &t, const char *campo, const QString &motivo)
{
    // The line number goes in first and the texts together in one arg call, which replaces them in
    // a single pass: a "%" sequence inside a key read from the file is not taken for a place
    // marker.
    throw ArquivoBancoRecusado(QStringLiteral("Linha %1 do arquivo de retorno, campo %2 (fatura %3): %4.\n"
                                              "Nenhum título foi baixado.")
                                   .arg(t.linha)
                                   .arg(QString::fromUtf8(campo),
                                        faturaDaChave(t.chave) ? QString::number(faturaDaChave(t.chave)) : t.chave.trimmed(),
                                        motivo));
}

// what the payer paid: the principal with interest and fine, less discount and rebate
Decimal pagoDoTitulo(const TituloRetorno &t) { return t.valorPago + t.juros - t.descontos; }

const char *nomeSituacao(SituacaoRetorno s)
{
    switch (s) {
    case SituacaoRetorno::Baixado:
        return "baixado(s)";
    case SituacaoRetorno::Listado:
        return "a baixar";
    case SituacaoRetorno::Ignorado:
        return "ignorado(s)";
    case SituacaoRetorno::Recusado:
        return "recusado(s)";
    }
    return "";
}


// The run of a return file as the database holds it, read under its row's
// lock: the chunks of two stations reading the same file follow each other.
struct ExecucaoRetorno {
    int retorno = 0;
    int processados = 0;
    bool concluido = false;
    QDate data;
    QString usuario;
    std::map<int, int> pendentes; // title index -> line
};

bool lerExecucao(Connection &c, int empresa, const QString &digesto, ExecucaoRetorno &e)
{
    // WITH LOCK holds the row until the caller's transaction ends, so the call belongs inside the
    // chunk's transaction. When there is no row, nothing is locked and `e` keeps its values.
    Query &q = c.prepared(QStringLiteral(
        "SELECT RETORNO, PROCESSADOS, CONCLUIDO, LCT_DATA, LCT_USUARIO FROM RETORNO_ARQUIVO "
        "WHERE EMPRESA = :EMPRESA AND DIGESTO = :DIGESTO WITH LOCK"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DIGESTO"), digesto);
    q.Open();
    const bool achou = !q.IsEmpty();
    if (achou) {
        e.retorno = int(dbvalue::toInt(q.value(QStringLiteral("RETORNO"))));
        e.processados = int(dbvalue::toInt(q.value(QStringLiteral("PROCESSADOS"))));
        e.concluido = dbvalue::toString(q.value(QStringLiteral("CONCLUIDO"))).trimmed() == QLatin1String("S");
        e.data = dbvalue::toDate(q.value(QStringLiteral("LCT_DATA")));
        e.usuario = dbvalue::toString(q.value(QStringLiteral("LCT_USUARIO"))).trimmed();
    }
    q.Close();
    return achou;
}

ExecucaoRetorno travarExecucao(Connection &c, int empresa, const ArquivoDoRetorno &a, int conta, int titulos)
{
    ExecucaoRetorno e;
    // Read, insert when missing, read again: the second read takes the lock and picks up the row,
    // whichever station wrote it. Only the unique key error is swallowed; a row still not found
    // after that stops the run.
    if (!lerExecucao(c, empresa, a.digesto, e)) {
        const int numero = int(ProximoValorGerador(c, QStringLiteral("GEN_RETORNO_ARQUIVO")));
        Query &novo = c.prepared(QStringLiteral(
            "INSERT INTO RETORNO_ARQUIVO (RETORNO, EMPRESA, BANCO, CONVENIO, SEQUENCIA, DIGESTO, CONTA_CORRENTE, "
            "TITULOS, PROCESSADOS, CONCLUIDO, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:RETORNO, "
            ":EMPRESA, :BANCO, :CONVENIO, :SEQUENCIA, :DIGESTO, :CONTA, :TITULOS, 0, 'N', :USUARIO, :TERMINAL, "
            "CURRENT_DATE, CURRENT_TIME)"));
        novo.setParam(QStringLiteral("RETORNO"), numero);
        novo.setParam(QStringLiteral("EMPRESA"), empresa);
        novo.setParam(QStringLiteral("BANCO"), a.banco);
        novo.setParam(QStringLiteral("CONVENIO"), a.convenio.trimmed().left(30));
        novo.setParam(QStringLiteral("SEQUENCIA"), a.sequencia);
        novo.setParam(QStringLiteral("DIGESTO"), a.digesto);
        novo.setParam(QStringLiteral("CONTA"), conta);
        novo.setParam(QStringLiteral("TITULOS"), titulos);
        novo.setParam(QStringLiteral("USUARIO"), UsuarioAtual.left(30));
        novo.setParam(QStringLiteral("TERMINAL"), NomeTerminal.left(60));
        try {
            novo.ExecSQL();
        } catch (const DbError &erro) {
            // another station wrote the same file's run meanwhile: its row is read below
            if (erro.kind() != DbError::Kind::UniqueKey)
                throw;
        }
        if (!lerExecucao(c, empresa, a.digesto, e))
            throw std::logic_error("the return's run row was not written");
    }
    // Read after the run row is locked, so another reading of the file, which has to take the same
    // lock, cannot change the list meanwhile. The key is the title's position in the list given to
    // BaixarRetorno, so the same file must give its titles in the same order each time.
    Query &pendentes =
        c.prepared(QStringLiteral("SELECT TITULO, LINHA FROM RETORNO_PENDENTE WHERE RETORNO = :RETORNO"));
    pendentes.setParam(QStringLiteral("RETORNO"), e.retorno);
    pendentes.Open();
    for (int r = 0; r < pendentes.RecordCount(); ++r)
        e.pendentes[int(dbvalue::toInt(pendentes.value(QStringLiteral("TITULO"), r)))] =
            int(dbvalue::toInt(pendentes.value(QStringLiteral("LINHA"), r)));
    pendentes.Close();
    return e;
}

} // namespace

void ConferirValoresRetorno(const std::vector<TituloRetorno> &titulos)
{
    // valorPago is the principal alone; what the payer handed over is principal plus interest less
    // discount: 100.00 with 2.50 of interest and 1.00 of discount makes 101.50. Records that are
    // not payments are passed over, and the first one that fails a test refuses the file.
    for (const TituloRetorno &t : titulos) {
        if (!t.pagamento)
            continue;
        if (t.juros < Decimal())
            recusarValores(t, "juros", QStringLiteral("juros e multa negativos (%1)").arg(dinheiro(t.juros)));
        if (t.descontos < Decimal())
            recusarValores(t, "desconto",
                           QStringLiteral("desconto e abatimento negativos (%1)").arg(dinheiro(t.descontos)));
        // The next test would catch an all-zero payment too; this one comes first to give it a
        // plainer message.
        if (!t.valorPago.sign() && !t.juros.sign() && !t.descontos.sign())
            recusarValores(t, "valor pago", QStringLiteral("pagamento sem valor pago"));
        // Interest above the amount paid leaves a negative principal: 5.00 paid with 8.00 of
        // interest and no discount gives -3.00, and the file is refused.
        if (t.valorPago <= Decimal())
            recusarValores(t, "valor pago",
                           QStringLiteral("o valor pago %1, com juros e multa de %2 e desconto e abatimento de %3, "
                                          "deixa %4 de principal")
                               .arg(dinheiro(pagoDoTitulo(t)), dinheiro(t.juros), dinheiro(t.descontos),
                                    dinheiro(t.valorPago)));
        // Here the principal is positive but the discount uses it up: 10.00 of principal, no
        // interest and 10.00 of discount leave 0.00 paid.
        if (pagoDoTitulo(t) <= Decimal())
            recusarValores(t, "desconto",
                           QStringLiteral("o desconto e abatimento de %1 passam do principal %2 mais juros e multa de %3")
                               .arg(dinheiro(t.descontos), dinheiro(t.valorPago), dinheiro(t.juros)));
        // A title value of zero skips this comparison. Otherwise the principal may equal the
        // title's value but not pass it. BaixarRetorno compares the principal again, with the
        // value stored for the instalment.
        if (t.valorTitulo.sign() && t.valorPago > t.valorTitulo)
            recusarValores(t, "valor pago",
                           QStringLiteral("o valor pago %1 não é o valor do título %2 mais juros e multa de %3 menos "
                                          "desconto e abatimento de %4")
                               .arg(dinheiro(pagoDoTitulo(t)), dinheiro(t.valorTitulo), dinheiro(t.juros),
                                    dinheiro(t.descontos)));
    }
}

void ConferirCabecalhoRetorno(const BoletoArquivo &boleto, const IdentificacaoRetorno &arquivo)
{
    if (!boleto.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a cobrança (cadastro de boletos) do arquivo !"));
    // The differences are gathered first and thrown together, so the user sees them in one
    // message.
    QStringList diferencas;
    if (arquivo.banco != boleto.banco)
        diferencas << QStringLiteral("banco %1 no arquivo, %2 no cadastro").arg(arquivo.banco).arg(boleto.banco);
    // A field blank in the file is skipped, and leading zeros do not count: "00123" equals "123".
    // A field filled in the file but blank in the setup is a difference, shown as "vazio".
    auto comparar = [&](const char *nome, const QString &doArquivo, const QString &doCadastro) {
        if (doArquivo.trimmed().isEmpty())
            return;
        if (semZeros(doArquivo) != semZeros(doCadastro))
            diferencas << QStringLiteral("%1 %2 no arquivo, %3 no cadastro")
                              .arg(QString::fromUtf8(nome), doArquivo.trimmed(),
                                   doCadastro.trimmed().isEmpty() ? QStringLiteral("vazio") : doCadastro.trimmed());
    };
    comparar("agência", arquivo.agencia, boleto.agencia);
    comparar("conta", arquivo.conta, boleto.conta);
    comparar("cedente", arquivo.cedente, boleto.cedente);
    comparar("convênio", arquivo.convenio, boleto.convenio);
    if (!diferencas.isEmpty())
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo não é da cobrança %1 - %2: %3.\nNenhum título foi baixado.")
                                       .arg(boleto.codigo)
                                       .arg(boleto.descricao, diferencas.join(QStringLiteral("; "))));
}

void ConferirDetalheDoArquivo(int linha, const char *campo, QString &doArquivo, const QString &doDetalhe)
{
    const QString detalhe = doDetalhe.trimmed();
    if (detalhe.isEmpty())
        return;
    // When the header left the field blank, the first detail with a value fills it and later
    // details are held against that value. This works only if the caller passes the same string
    // for every record of the file.
    if (doArquivo.trimmed().isEmpty())
        doArquivo = detalhe;
    else if (semZeros(doArquivo) != semZeros(detalhe))
        throw ArquivoBancoRecusado(QStringLiteral("Linha %1 do arquivo de retorno, campo %2: título da %2 %3, o "
                                                  "arquivo é da %2 %4.\nNenhum título foi baixado.")
                                       .arg(linha)
                                       .arg(QString::fromUtf8(campo), detalhe, doArquivo.trimmed()));
}

int ResultadoRetorno::quantos(SituacaoRetorno s) const
{
    int n = 0;
    for (const TituloProcessado &t : titulos)
        n += t.situacao == s;
    return n;
}

QString ResultadoRetorno::resumo() const
{
    QStringList partes;
    // The count of listed titles appears only when above zero, the other three even at zero, as in
    // "3 baixado(s), 1 ignorado(s), 0 recusado(s)". Each ignored or refused title then gets a line
    // of its own.
    for (SituacaoRetorno s : {SituacaoRetorno::Baixado, SituacaoRetorno::Listado, SituacaoRetorno::Ignorado,
                              SituacaoRetorno::Recusado}) {
        const int n = quantos(s);
        if (n || s != SituacaoRetorno::Listado)
            partes << QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(nomeSituacao(s)));
    }
    QStringList linhas{partes.join(QStringLiteral(", "))};
    for (const TituloProcessado &t : titulos)
        if (t.situacao == SituacaoRetorno::Ignorado || t.situacao == SituacaoRetorno::Recusado)
            linhas << QStringLiteral("Linha %1: %2").arg(t.titulo.linha).arg(t.mensagem);
    return linhas.join(QLatin1Char('\n'));
}

ArquivoDoRetorno IdentidadeArquivoRetorno(const QStringList &linhas, int banco, const QString &convenio)
{
    ArquivoDoRetorno a;
    a.banco = banco;
    a.convenio = convenio.trimmed();
    // The digest is the key by which travarExecucao finds the run again, so it must not depend on
    // how the lines were split from the file: "A\r\n" and "A" hash alike. The "\n" put back after
    // each line keeps "AB","C" from hashing like "A","BC". A change here would make files already
    // processed look new.
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString &l : linhas) {
        QString linha = l;
        while (linha.endsWith(QLatin1Char('\r')) || linha.endsWith(QLatin1Char('\n')))
            linha.chop(1);
        h.addData(linha.toUtf8());
        h.addData(QByteArrayView("\n", 1));
    }
    a.digesto = QString::fromLatin1(h.result().toHex());
    // An empty file gives an empty header, which fails both length tests below, so number and bank
    // stay as they were.
    const QString cabecalho = linhas.isEmpty() ? QString() : linhas.front();
    // a CNAB 240 file's header (record type 0) numbers the file
    const RegistroFixo::Registro &h240 = cnab240::Retorno(cnab240::leiaute::kComumRetorno).header;
    // The bound of 400 keeps a CNAB 400 line out, and the record type is read only once the line
    // is known to be long enough to hold it.
    const bool cnab240 = cabecalho.size() >= h240.comprimento() && cabecalho.size() < 400 &&
                         LeiauteBancario::Trecho(h240, "tipo_registro", cabecalho) == QLatin1String("0");
    // Only a CNAB 240 header sets the file's number here; a field that is not a number gives 0.
    if (cnab240)
        a.sequencia = LeiauteBancario::Trecho(h240, "sequencia_arquivo", cabecalho).trimmed().toInt();
    // the bank, when the reader does not name it: CNAB 240 in its header's field, CNAB 400 where the
    // header the banks share has it
    if (a.banco <= 0 && cnab240) {
        a.banco = LeiauteBancario::Trecho(h240, "banco", cabecalho).toInt();
    } else if (a.banco <= 0 && cabecalho.size() >= 400) {
        const RegistroFixo::Registro &h =
            LeiauteBancario::Registro(QStringLiteral("cnab400/comum_retorno.json"), QStringLiteral("header_arquivo"));
        a.banco = LeiauteBancario::Trecho(h, "banco", cabecalho).toInt();
    }
    return a;
}

ResultadoRetorno BaixarRetorno(Connection &c, const DestinoRetorno &destino, const std::vector<TituloRetorno> &titulos,
                               bool baixar, const ProgressoImportacao &progresso, const ArquivoDoRetorno &arquivo)
{
    // The settlement module below is not handed `c`, so a settling run insists that `c` is the
    // program's connection; that way the module's work falls inside the chunk's transaction. A
    // listing may use another connection.
    if (baixar && (!VIVudorov || &c != &VIVudorov->CONEXAO))
        throw std::logic_error("a return is settled on the program's connection");
    const int empresa = EmpresaAtual;
    const ContaMovimento conta = LerContaMovimento(c, empresa, destino.contaCorrente);
    if (!conta.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a conta corrente !"));
    if (!conta.planoContas || !conta.planoExiste)
        throw ArquivoBancoRecusado(
            QStringLiteral("A conta corrente %1 - %2 não tem plano de contas: os recebimentos não podem ser lançados.")
                .arg(destino.contaCorrente)
                .arg(conta.descricao));
    // a listing writes nothing: only a settling run needs the species
    if (baixar && !LerEspecieBaixa(c, destino.especie).existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a espécie financeira !"));
    const PlanosEmpresaBaixa planos = LerPlanosEmpresaBaixa(c, empresa);
    // Runs before any title is looked up, so a refusal here comes with nothing settled.
    ConferirValoresRetorno(titulos);

    ResultadoRetorno resultado;
    resultado.titulos.reserve(titulos.size());
    std::vector<Parcela> parcelas;
    parcelas.reserve(titulos.size());

    // first every title is read and judged, in one read
    {
        TransactionScope leitura(c);
        for (const TituloRetorno &t : titulos) {
            TituloProcessado p;
            p.titulo = t;
            p.fatura = faturaDaChave(t.chave);
            // Fatura 0 means the key held no usable number; the query is skipped and the title
            // falls into the not found case.
            const Parcela f = p.fatura ? lerParcela(c, empresa, p.fatura) : Parcela{};
            if (f.existe) {
                p.emissao = f.emissao;
                p.vencimento = f.vencimento;
                p.pedido = f.pedido;
                p.razao = f.razao;
                p.parcela = f.parcela;
                p.valor = f.valor;
                // Any amount received, even a part of the value, marks the instalment as already
                // received and keeps it out of the settlement.
                p.jaRecebido = f.recebido > Decimal();
                p.contaDebito = conta.planoContas;
                // The first account filled in is taken: the customer's, then the title's, then the
                // company's. With 0, 310 and 200 the result is 310; with all three at 0 the title
                // is refused further down.
                p.contaCredito = f.planoCliente ? f.planoCliente : (f.planoTitulo ? f.planoTitulo : planos.baixa);
                p.notaFiscal = f.notaFiscal;
                // The invoice text wins when the destination asks for it and there is an invoice,
                // then the text the record brings, and last one built from the key and the
                // customer's name.
                if (destino.historicoNota && f.notaFiscal)
                    p.historico = QStringLiteral("RECBTO REF NF %1 %2").arg(f.notaFiscal).arg(f.razao);
                else if (!t.historico.isEmpty())
                    p.historico = t.historico;
                else
                    p.historico = QStringLiteral("RECBTO REF FATURA %1 - %2").arg(t.chave.trimmed(), f.razao);
                p.historico.truncate(255);
            } else {
                p.fatura = 0;
            }
            // Refuses this title alone, unlike recusarValores, which throws and ends the run for
            // the whole file.
            const auto recusar = [&](const QString &motivo) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(motivo);
            };
            // a principal the instalment has not left open: the file is refused whole
            if (f.existe && t.pagamento && !p.jaRecebido && t.valorPago > f.valor)
                recusarValores(t, "valor pago",
                               QStringLiteral("o principal %1 (valor pago %2 com juros e multa de %3 e desconto e "
                                              "abatimento de %4) passa do saldo em aberto %5 da fatura")
                                   .arg(dinheiro(t.valorPago), dinheiro(pagoDoTitulo(t)), dinheiro(t.juros),
                                        dinheiro(t.descontos), dinheiro(f.valor)));
            // The order decides which reason the user reads, and only a title that passes every
            // test becomes Listado, the one state the settling phase acts on. The first three
            // cases set just the message and leave the situation at its default. The company's
            // interest, discount and bank fee accounts are required only when the title has such
            // an amount.
            if (!f.existe)
                p.mensagem = QStringLiteral("Fatura não encontrada : %1").arg(t.chave.trimmed());
            else if (!t.pagamento)
                p.mensagem = QStringLiteral("Fatura : %1, ocorrência %2 %3 não é de pagamento")
                                 .arg(p.fatura)
                                 .arg(t.ocorrencia, t.descricaoOcorrencia)
                                 .simplified();
            else if (p.jaRecebido)
                p.mensagem = QStringLiteral("Fatura : %1, já foi baixada !").arg(p.fatura);
            else if (!t.dataCredito.isValid())
                recusar(QStringLiteral("sem data de crédito"));
            else if (t.juros > Decimal() && !planos.juro)
                recusar(QStringLiteral("a empresa não tem plano de contas de juros recebidos"));
            else if (t.descontos > Decimal() && !planos.desconto)
                recusar(QStringLiteral("a empresa não tem plano de contas de descontos concedidos"));
            else if (t.tarifa > Decimal() && !planos.tarifa)
                recusar(QStringLiteral("a empresa não tem plano de contas de tarifas bancárias"));
            else if (!p.contaCredito)
                recusar(QStringLiteral("sem plano de contas do cliente nem da empresa"));
            else
                p.situacao = SituacaoRetorno::Listado;
            // Both vectors grow together, whatever the title's situation, so index i means the
            // same title in `resultado.titulos`, in `parcelas` and in RETORNO_PENDENTE.
            resultado.titulos.push_back(std::move(p));
            parcelas.push_back(f);
        }
        leitura.commit();
    }
    if (!baixar)
        return resultado;

    // then the payments are settled, a chunk of titles per transaction
    TDMReceber dmr;
    const int total = int(resultado.titulos.size());
    // Without a digest no run is recorded: the chunks still commit one by one, but a later call
    // cannot tell where this one stopped.
    const bool registrar = !arquivo.digesto.isEmpty();

    // What a chunk's transaction holds for its settlements: the customers
    // whose rows it took (each once, before the first of its instalments,
    // outside the title's savepoint, so that a title rolled back does not
    // let it go) and the server's date and time, read once.
    struct Passo {
        std::set<int> clientes;
        QDateTime servidor;
    };

    // one title under the settlement's own savepoint: what cannot be
    // settled is rolled back alone and the chunk goes on
    const auto baixarTitulo = [&](TituloProcessado &p, const Parcela &f, Passo &passo) {
        const TituloRetorno &t = p.titulo;
        // Goes round again only for a repeatable conflict, five attempts at most. The clock starts
        // anew with each attempt and is handed to the test that can end the repetition sooner.
        for (int tentativa = 1;; ++tentativa) {
            QElapsedTimer relogio;
            relogio.start();
            try {
                // The customer is noted only after the lock was taken: if TravarCliente throws,
                // the next attempt, or the customer's next title, tries the lock again.
                if (!passo.clientes.count(f.cliente)) {
                    dmr.TravarCliente(p.fatura);
                    passo.clientes.insert(f.cliente);
                }
                DadosBaixa d;
                d.clienteTravado = true;
                d.servidor = passo.servidor;
                d.numero = dmr.NumeroBaixa();
                d.fatura = p.fatura;
                d.valorRecebido = t.valorPago;
                d.juros = t.juros;
                d.descontos = t.descontos;
                d.tarifa = t.tarifa;
                d.dataRecebimento = t.dataCredito;
                // A negative number of days is held at 0, so an early payment is never recorded
                // with a negative delay.
                d.atraso = std::max(0, DiasAtraso(f.vencimento, t.dataCredito));
                d.especie = destino.especie;
                d.contaCorrente = destino.contaCorrente;
                d.planoContas = p.contaCredito;
                d.historico = p.historico;
                // another workstation may have settled it since it was read
                d.apenasEmAberto = true;
                // The entries are built from the same amounts, date and accounts as `d`. A change
                // to one structure has to be made in the other as well, or the postings stop
                // matching the receipt.
                ContasBaixa cb;
                cb.empresa = empresa;
                cb.numero = d.numero;
                cb.dataRecebimento = t.dataCredito;
                cb.titulo = f.titulo;
                cb.razao = f.razao;
                cb.pedido = f.pedido;
                cb.notaFiscal = f.notaFiscal;
                cb.contaCorrente = destino.contaCorrente;
                cb.planoMovimento = conta.planoContas;
                cb.planoTitulo = p.contaCredito;
                cb.planoBaixa = p.contaCredito;
                cb.planoJuro = planos.juro;
                cb.planoDesconto = planos.desconto;
                cb.planoTarifa = planos.tarifa;
                cb.valorRecebido = t.valorPago;
                cb.juros = t.juros;
                cb.descontos = t.descontos;
                cb.tarifa = t.tarifa;
                d.lancamentos = LancamentosDaBaixa(cb);
                const int numero = dmr.InserirBaixa(d);
                p.situacao = SituacaoRetorno::Baixado;
                p.baixa = numero;
                p.mensagem = QStringLiteral("Fatura : %1, baixa %2").arg(p.fatura).arg(numero);
                return;
            } catch (const BaixaRecusada &e) {
                // The instalment settled meanwhile is told apart by the message text alone, so it
                // has to stay this very constant. It becomes Ignorado, which leaves no pending
                // row; any other refusal becomes Recusado and is kept for a later reading of the
                // file.
                if (e.mensagem() == QString::fromUtf8(kAvisoFaturaJaBaixada)) {
                    p.situacao = SituacaoRetorno::Ignorado;
                    p.jaRecebido = true;
                    p.mensagem = QStringLiteral("Fatura : %1, já foi baixada !").arg(p.fatura);
                } else {
                    p.situacao = SituacaoRetorno::Recusado;
                    p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(e.mensagem());
                }
                return;
            } catch (const DbError &e) {
                // the other station ended while this one waited: the title again, at once
                if (ConflitoRepetivel(e) && tentativa < 5 && !repeticao_detalhe::esperouOTempoTodo(c, relogio))
                    continue;
                // The error stops at this title: it is marked as refused, with the database's
                // message as the reason, and the chunk carries on.
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(e.message());
                return;
            } catch (const DecimalOverflow &e) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(QString::fromUtf8(e.what()));
                return;
            }
        }
    };

    // what one chunk did, applied to the answer once its commit went through
    struct Lote {
        // Index in the file's list and outcome of the title. Pending titles being retried come
        // first, so the indices need not follow each other.
        std::vector<std::pair<int, TituloProcessado>> feitos;
        int processados = 0;      // titles of the file looked at, in its order
        int deOutraLeitura = 0;   // from here to `processados`... titles another reading did first
        bool concluidoPorOutra = false;
        bool cancelado = false;
    };
    // Progress between chunks. These change only after a chunk's commit, so a failed attempt
    // leaves them at the last state that was stored.
    int feitoAte = 0;
    bool pendentesVistos = false;
    int contados = 0;
    bool fim = false;
    while (!fim) {
        // The lambda may run again after a conflict, so it puts its outcome in `l` and in copies
        // of the titles, and leaves `resultado`, `feitoAte` and `contados` alone. Changed in here,
        // they would keep the results of an attempt that was rolled back.
        const Lote lote = RepetirEmConflito(c, [&] {
            Lote l;
            TransactionScope ts(c);
            int inicio = feitoAte;
            l.deOutraLeitura = inicio;
            std::vector<int> indices;
            ExecucaoRetorno ex;
            if (registrar) {
                ex = travarExecucao(c, empresa, arquivo, destino.contaCorrente, total);
                if (ex.concluido) {
                    // Before the first chunk has committed, a finished run means the file was
                    // processed earlier, and it is refused. Later on it means another station
                    // finished the file between two chunks of this call; the titles left are then
                    // reported as done elsewhere, without an error.
                    if (!pendentesVistos)
                        throw ArquivoBancoRecusado(
                            QStringLiteral("Este arquivo de retorno já foi processado em %1 por %2: nenhum título "
                                           "foi baixado.")
                                .arg(ex.data.toString(QStringLiteral("dd/MM/yyyy")),
                                     ex.usuario.isEmpty() ? QStringLiteral("outro usuário") : ex.usuario));
                    l.concluidoPorOutra = true;
                    l.processados = total;
                    return l;
                }
                // Starts at the further of this call's progress and the stored one. With 250
                // titles, 100 of them stored as processed and a new call at 0, the chunk starts at
                // 100. The inner min keeps a stored count above `total` from leading past the end
                // of the list.
                inicio = std::max(inicio, std::min(ex.processados, total));
                // Titles refused by earlier readings get one new try, in the first chunk only.
                // Those at or after `inicio` are left out because the normal order reaches them
                // anyway. With `inicio` 100 and 3 and 40 pending, the chunk takes 3, 40, 100, 101
                // and so on.
                if (!pendentesVistos)
                    for (const auto &[indice, linha] : ex.pendentes)
                        if (indice < inicio)
                            indices.push_back(indice);
            }
            l.processados = inicio;
            // The limit covers the new titles only; retried ones come on top of it, so the first
            // chunk can be larger.
            const int ate = std::min(total, inicio + kTitulosPorLoteRetorno);
            for (int i = inicio; i < ate; ++i)
                indices.push_back(i);
            // the chunk's settlement numbers in one draw
            Passo passo;
            // Only listed titles need a number and touch the cash balances; a chunk without any
            // skips both steps.
            const int aBaixar = int(std::count_if(indices.begin(), indices.end(), [&](int i) {
                return resultado.titulos[size_t(i)].situacao == SituacaoRetorno::Listado;
            }));
            if (aBaixar) {
                dmr.ReservarNumerosBaixa(aBaixar);
                passo.servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
                // the chunk's cash rows reach their days once, summed, before the commit
                AdiarSaldoCaixa(c);
            }
            // Counts on a local copy, so a repeated attempt starts again from the same figure.
            int vistos = contados;
            for (int i : indices) {
                // A copy, so the title in `resultado` is still Listado if this attempt is rolled
                // back and the chunk runs again.
                TituloProcessado p = resultado.titulos[size_t(i)];
                if (p.situacao == SituacaoRetorno::Listado)
                    baixarTitulo(p, parcelas[size_t(i)], passo);
                l.feitos.emplace_back(i, std::move(p));
                // A retried title lies before `inicio` and must not move the mark back; only the
                // new ones, taken in order, advance it.
                if (i >= inicio)
                    l.processados = i + 1;
                ++vistos;
                // The answer comes after the title was handled, so cancelling keeps that title and
                // goes on to the bookkeeping and the commit below.
                if (progresso && !progresso(vistos, total)) {
                    l.cancelado = true;
                    break;
                }
            }
            // Written before the commit, so settlements and progress are stored together or not at
            // all. Otherwise a run that stopped between them would resume at the wrong title.
            if (registrar) {
                Query &sair = c.prepared(
                    QStringLiteral("DELETE FROM RETORNO_PENDENTE WHERE RETORNO = :RETORNO AND TITULO = :TITULO"));
                Query &ficar = c.prepared(QStringLiteral(
                    "UPDATE OR INSERT INTO RETORNO_PENDENTE (RETORNO, TITULO, LINHA, MOTIVO) VALUES (:RETORNO, "
                    ":TITULO, :LINHA, :MOTIVO) MATCHING (RETORNO, TITULO)"));
                // Follows the number of pending rows without another query: a title newly refused
                // adds one, one refused again only has its reason updated, and one no longer
                // refused loses its row. With 2 pending, one settled and one newly refused leave
                // 2.
                int pendentes = int(ex.pendentes.size());
                for (const auto &[i, p] : l.feitos) {
                    const bool era = ex.pendentes.count(i) > 0;
                    if (p.situacao == SituacaoRetorno::Recusado) {
                        ficar.setParam(QStringLiteral("RETORNO"), ex.retorno);
                        ficar.setParam(QStringLiteral("TITULO"), i);
                        ficar.setParam(QStringLiteral("LINHA"), p.titulo.linha);
                        ficar.setParam(QStringLiteral("MOTIVO"), p.mensagem.left(255));
                        ficar.ExecSQL();
                        pendentes += era ? 0 : 1;
                    } else if (era) {
                        sair.setParam(QStringLiteral("RETORNO"), ex.retorno);
                        sair.setParam(QStringLiteral("TITULO"), i);
                        sair.ExecSQL();
                        --pendentes;
                    }
                }
                // The run is finished only when every title was looked at and none is pending.
                // With 250 processed and 3 refused it stays at "N", and the next reading of the
                // file starts at 250 and handles just those 3.
                Query &avancar = c.prepared(QStringLiteral(
                    "UPDATE RETORNO_ARQUIVO SET PROCESSADOS = :PROCESSADOS, CONCLUIDO = :CONCLUIDO WHERE RETORNO = "
                    ":RETORNO"));
                avancar.setParam(QStringLiteral("PROCESSADOS"), l.processados);
                avancar.setParam(QStringLiteral("CONCLUIDO"),
                                 l.processados >= total && pendentes == 0 ? QStringLiteral("S") : QStringLiteral("N"));
                avancar.setParam(QStringLiteral("RETORNO"), ex.retorno);
                avancar.ExecSQL();
            }
            // Matches AdiarSaldoCaixa above, under the same condition, and has to come before the
            // commit so that the balances are stored with the receipts. A cancelled chunk passes
            // here too.
            if (aBaixar)
                AplicarSaldoCaixaAdiado(c);
            ts.commit();
            return l;
        });
        // the titles another reading of the file settled while this one waited
        for (int i = lote.deOutraLeitura; i < lote.processados; ++i) {
            TituloProcessado &p = resultado.titulos[size_t(i)];
            if (p.situacao == SituacaoRetorno::Listado) {
                p.situacao = SituacaoRetorno::Ignorado;
                p.mensagem = QStringLiteral("Fatura : %1, processada por outra leitura do arquivo").arg(p.fatura);
            }
        }
        for (const auto &[i, p] : lote.feitos)
            resultado.titulos[size_t(i)] = p;
        contados += int(lote.feitos.size());
        feitoAte = lote.processados;
        pendentesVistos = true;
        if (lote.cancelado) {
            resultado.cancelado = true;
            // The cut is at the last title reached, so the summary does not count those the user
            // cancelled before.
            resultado.titulos.resize(size_t(feitoAte)); // the titles after it were not looked at
        }
        // The test stands at the end, so an empty list still passes once and, when it has a
        // digest, its run is recorded as finished.
        fim = lote.cancelado || lote.concluidoPorOutra || feitoAte >= total;
    }
    return resultado;
}
