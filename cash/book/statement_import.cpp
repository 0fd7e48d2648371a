/*
 * Reads a CNAB 240 bank statement and posts its entries to the cash book, each one once. Ler turns
 * the bytes into an Arquivo or throws at the first bad record, ConferirConta compares its account
 * with the chosen one, and Lancar posts within a single transaction. Repetition is stopped at two
 * levels: a hash of the whole file recognises the same file, and a key per entry recognises
 * entries that return in another statement. Lancar does not compare accounts itself, so its caller
 * must have used ConferirConta first. MarcarExtratoImportado leaves the commit to its caller.
 */
#include "statement_import.h"

#include "cash/cash_posting.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/encoding/win1252.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "banking/layouts/bank_layouts.h"
#include "core/utils/fixed_record.h"
#include "core/utils/text_routines.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

namespace ExtratoCNAB240 {

namespace
{
using RegistroFixo::Campo;

// the statement's file header and segment E (banking/layouts/cnab240/comum_extrato.json)
const QString kLeiaute = QStringLiteral("cnab240/comum_extrato.json");

// Returns a reference into the layout's own record, which camposExtrato then holds for the rest of
// the run; the layout must therefore stay loaded and unmoved.
const Campo &campoDe(const char *registro, const char *campo)
{
    const RegistroFixo::Registro &r = LeiauteBancario::Registro(kLeiaute, QString::fromLatin1(registro));
    return r.campos()[size_t(r.indice(campo))];
}

// the fields the import reads, looked up once
struct CamposExtrato {
    const Campo &bancoArquivo = campoDe("header_arquivo", "banco");
    // Taken from the file header but used on every record, since CNAB 240 keeps the record type in
    // the same position throughout.
    const Campo &tipoRegistro = campoDe("header_arquivo", "tipo_registro");
    const Campo &agenciaArquivo = campoDe("header_arquivo", "agencia");
    const Campo &contaArquivo = campoDe("header_arquivo", "conta");
    const Campo &contaDigitoArquivo = campoDe("header_arquivo", "digito_conta");
    const Campo &segmento = campoDe("detalhe_segmento_e", "segmento");
    const Campo &dataLancamento = campoDe("detalhe_segmento_e", "data_lancamento");
    const Campo &valorLancamento = campoDe("detalhe_segmento_e", "valor_lancamento");
    const Campo &tipoLancamento = campoDe("detalhe_segmento_e", "tipo_lancamento");
    const Campo &historico = campoDe("detalhe_segmento_e", "historico");
    const Campo &documento = campoDe("detalhe_segmento_e", "numero_documento");
};

const CamposExtrato &camposExtrato()
{
    // Built at the first call, so the layout is not needed until a statement is read. The language
    // guarantees a single initialisation even if two threads arrive together.
    static const CamposExtrato c;
    return c;
}

// Drops leading zeros but keeps the last character: "00123" gives "123", "0000" gives "0", and an
// empty text stays empty.
QString semZeros(const QString &digitos)
{
    int i = 0;
    while (i < digitos.size() - 1 && digitos.at(i) == QLatin1Char('0'))
        ++i;
    return digitos.mid(i);
}

// Keeps the digits in their order and drops the rest, so "1234-5" becomes "12345".
QString digitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}
} // namespace

LinhaInvalida::LinhaInvalida(int linha, const QString &motivo)
    : std::runtime_error(QStringLiteral("linha %1: %2").arg(linha).arg(motivo).toStdString()), linha_(linha),
      motivo_(motivo)
{
}

QString LinhaInvalida::mensagem() const
{
    // The statement that nothing was posted holds because Ler finishes the whole file before
    // Lancar can receive it. Posting while reading would make this message false.
    return QStringLiteral("Extrato inválido na linha %1: %2.\rNada foi lançado.").arg(linha_).arg(motivo_);
}

Arquivo Ler(const QByteArray &conteudo)
{
    // Windows-1252 uses one byte per character, so the positions in the decoded text are those of
    // the file. Decoding as UTF-8 would shift the fields after an accented letter.
    const QString texto = win1252::decode(conteudo);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Accepts both LF and CRLF line ends. Only one closing piece is removed further down, so extra
    // blank lines at the end remain and fail the length check.
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // after the line end of the last record: nothing, or a DOS end mark
    if (!linhas.isEmpty() && (linhas.last().isEmpty() || linhas.last() == QStringLiteral("\x1a")))
        linhas.removeLast();

    if (linhas.size() < 2)
        throw LinhaInvalida(linhas.size() + 1, QStringLiteral("o arquivo não tem os dois registros de cabeçalho"));
    const CamposExtrato &c = camposExtrato();
    const int comprimento = LeiauteBancario::Comprimento(kLeiaute);
    const QString &cabecalho = linhas.front();
    // The header is judged before any length is checked, so a file of another kind is reported as
    // such and not as a record of the wrong size.
    if (RegistroFixo::Ler(cabecalho, c.tipoRegistro) != QStringLiteral("0") ||
        !RegistroFixo::Numerico(cabecalho, c.bancoArquivo) || !RegistroFixo::Numerico(cabecalho, c.agenciaArquivo) ||
        !RegistroFixo::Numerico(cabecalho, c.contaArquivo))
        throw LinhaInvalida(1, QStringLiteral("não é o cabeçalho de arquivo de um extrato CNAB 240"));

    Arquivo a;
    a.banco = RegistroFixo::Ler(cabecalho, c.bancoArquivo);
    // Agency and account are kept without leading zeros because ConferirConta compares them in
    // that form. The bank keeps its zeros.
    a.agencia = semZeros(RegistroFixo::Ler(cabecalho, c.agenciaArquivo));
    a.conta = semZeros(RegistroFixo::Ler(cabecalho, c.contaArquivo));
    a.contaDigito = RegistroFixo::LerTexto(cabecalho, c.contaDigitoArquivo);

    // Starts at the first line so that the two header records also have their length checked
    // before they are skipped.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas.at(i);
        const int numero = i + 1;
        // a record cut short or run together with the next is never passed over
        if (l.size() != comprimento)
            throw LinhaInvalida(numero,
                                QStringLiteral("o registro tem %1 posições, e não %2").arg(l.size()).arg(comprimento));
        if (i < 2)
            continue;
        // batch headers (1), trailers (5, 9) carry no entry; a detail (3) of
        // another segment is not of a statement
        const QString tipoRegistro = RegistroFixo::Ler(l, c.tipoRegistro);
        if (tipoRegistro == QStringLiteral("1") || tipoRegistro == QStringLiteral("5") ||
            tipoRegistro == QStringLiteral("9"))
            continue;
        // An unknown type stops the import instead of being skipped. This also catches two files
        // joined together, since the second one's header is a type 0 beyond the first two lines.
        if (tipoRegistro != QStringLiteral("3"))
            throw LinhaInvalida(numero, QStringLiteral("o registro de tipo \"%1\" não é de um extrato").arg(tipoRegistro));
        if (RegistroFixo::Ler(l, c.segmento) != QStringLiteral("E"))
            throw LinhaInvalida(numero, QStringLiteral("o segmento \"%1\" não é de um extrato (segmento E)")
                                            .arg(RegistroFixo::Ler(l, c.segmento)));
        Lancamento e;
        e.linha = numero;
        const QString data = RegistroFixo::Ler(l, c.dataLancamento);
        // The date is written day, month, year: "05032024" gives 5 March 2024. If the field is not
        // numeric the date stays unset, so letters and impossible dates such as "31022024" both
        // end in the error below.
        if (RegistroFixo::Numerico(l, c.dataLancamento))
            e.data = QDate(QStringView(data).mid(4, 4).toInt(), QStringView(data).mid(2, 2).toInt(),
                           QStringView(data).left(2).toInt());
        if (!e.data.isValid())
            throw LinhaInvalida(numero, QStringLiteral("a data do lançamento \"%1\" não é uma data").arg(data));
        const QString valor = RegistroFixo::Ler(l, c.valorLancamento);
        if (!RegistroFixo::Numerico(l, c.valorLancamento))
            throw LinhaInvalida(numero, QStringLiteral("o valor do lançamento \"%1\" não é um número").arg(valor));
        // The field holds whole cents with no decimal mark, so the digits 12345 become 123.45
        // without passing through floating point.
        e.valor = Decimal::fromScaled(__int128(valor.toLongLong()), 2);
        const QString tipo = RegistroFixo::Ler(l, c.tipoLancamento);
        // The amount has no sign of its own; this letter alone tells money in from money out, so
        // no default is assumed for any other value.
        if (tipo != QStringLiteral("C") && tipo != QStringLiteral("D"))
            throw LinhaInvalida(numero,
                                QStringLiteral("o tipo do lançamento \"%1\" não é C (crédito) nem D (débito)").arg(tipo));
        e.tipo = tipo.at(0);
        e.historico = RegistroFixo::LerTexto(l, c.historico);
        e.documento = RegistroFixo::LerTexto(l, c.documento);
        a.lancamentos.push_back(std::move(e));
    }
    return a;
}

QString ConferirConta(const Arquivo &arquivo, const QString &agencia, const QString &conta)
{
    // An empty result means the accounts match; any other text is the message for the user.
    // Punctuation is removed first, so "1234-5" and "12345" are treated alike.
    const QString ag = digitos(agencia);
    const QString cc = digitos(conta);
    if (ag.isEmpty() || cc.isEmpty())
        return QStringLiteral("A conta movimento não tem agência e número de conta cadastrados: informe-os no "
                              "cadastro da conta antes de importar o extrato.");
    // the account as registered may carry the agency's and its own check
    // digits, with or without punctuation
    const bool agenciaConfere = semZeros(ag) == arquivo.agencia ||
                                (ag.size() > 1 && semZeros(ag.left(ag.size() - 1)) == arquivo.agencia);
    // For account 98765 with digit 4 in the file, "98765" matches the first form and "98765-4" the
    // second. The third drops the last registered digit, which serves a file that gives no check
    // digit. The size test keeps a one-digit number from becoming empty.
    const bool contaConfere = semZeros(cc) == arquivo.conta ||
                              semZeros(cc) == semZeros(arquivo.conta + digitos(arquivo.contaDigito)) ||
                              (cc.size() > 1 && semZeros(cc.left(cc.size() - 1)) == arquivo.conta);
    if (agenciaConfere && contaConfere)
        return {};
    return QStringLiteral("O extrato é da agência %1, conta %2%3, e não da conta movimento escolhida (agência %4, "
                          "conta %5). Nada foi lançado.")
        .arg(arquivo.agencia, arquivo.conta,
             arquivo.contaDigito.isEmpty() ? QString() : QStringLiteral("-") + arquivo.contaDigito, agencia.trimmed(),
             conta.trimmed());
}

// Hashes the raw bytes, so one differing byte gives another mark. Such a file passes the first
// check, and its repeated entries are then recognised by their keys.
QString Marca(const QByteArray &conteudo)
{
    return QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
}

std::vector<QString> Identidades(const Arquivo &arquivo)
{
    std::vector<QString> r;
    r.reserve(arquivo.lancamentos.size());
    QHash<QString, int> vistas;
    for (const Lancamento &e : arquivo.lancamentos) {
        // This text is the source of keys already stored in EXTRATO_LANCAMENTO. Changing the
        // order, the date or number format, the separator or the trimming would give old entries
        // new keys, and they would be posted a second time.
        const QString base = QStringList{e.data.toString(Qt::ISODate), e.valor.toString(2, QLatin1Char('.')),
                                         QString(e.tipo), e.documento.trimmed(), e.historico.trimmed()}
                                 .join(QLatin1Char('|'));
        // Equal entries in one file are numbered, so two identical debits of 50.00 on one day end
        // in #1 and #2 and both are posted. The same statement downloaded again yields the same
        // numbers, and both are then passed over.
        const int ordem = ++vistas[base];
        const QString chave = base + QLatin1Char('#') + QString::number(ordem);
        r.push_back(QString::fromLatin1(
            QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha256).toHex()));
    }
    return r;
}

Resultado Lancar(const ContaMovimento &conta, const Arquivo &arquivo, const QString &marca,
                 const QString &nomeArquivo, const Progresso &progresso)
{
    Connection &c = VIVudorov->CONEXAO;
    Resultado r;
    // The file's mark, the entries' keys and the cash rows share the one commit at the end, so a
    // later attempt never finds a file marked whose entries were left out.
    TransactionScope tx(c);
    // the file's mark first: a second workstation importing the same file
    // waits here and then finds it
    if (const std::optional<ImportacaoAnterior> antes =
            MarcarExtratoImportado(c, conta.codigo, marca, nomeArquivo, int(arquivo.lancamentos.size()))) {
        // Returns with both entry counters untouched and without a commit, as this call has
        // inserted nothing.
        r.jaImportado = true;
        r.importadoEm = antes->em;
        r.importadoPor = antes->por;
        return r;
    }

    // each entry once: an entry another statement of the account posted
    // (the same one downloaded again) is passed over
    const int total = int(arquivo.lancamentos.size());
    // Runs parallel to arquivo.lancamentos and to `novo`: one index refers to the same entry in
    // all three.
    const std::vector<QString> identidades = Identidades(arquivo);
    std::vector<bool> novo(size_t(total), true);
    int novos = 0;
    {
        // the account's posted entries read at once where they are fewer
        // than the file's, else each of the file's looked up
        Query quantos(&c);
        quantos.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM EXTRATO_LANCAMENTO WHERE CONTA_CORRENTE = :CONTA"));
        quantos.setParam(QStringLiteral("CONTA"), conta.codigo);
        quantos.Open();
        const qint64 lancadas = dbvalue::toInt(quantos.value(QStringLiteral("N")));
        quantos.Close();
        // With 40 entries posted and 300 in the file, one query reads the 40 keys. With 5000
        // posted, the file's 300 keys are looked up one by one, so the cost is bounded by the
        // smaller side.
        if (lancadas <= total) {
            QSet<QString> postas;
            postas.reserve(qsizetype(lancadas));
            Query todas(&c);
            todas.setSQL(QStringLiteral("SELECT CHAVE FROM EXTRATO_LANCAMENTO WHERE CONTA_CORRENTE = :CONTA"));
            todas.setParam(QStringLiteral("CONTA"), conta.codigo);
            todas.Open();
            // The keys are trimmed so that blanks padding a fixed-width column would not keep
            // equal keys from matching.
            for (const auto &linha : todas.rows())
                postas.insert(dbvalue::toString(linha[0]).trimmed());
            todas.Close();
            for (int i = 0; i < total; ++i) {
                novo[size_t(i)] = !postas.contains(identidades[size_t(i)]);
                // The flag counts as 1 or 0, so `novos` ends as the number of entries still to
                // post.
                novos += novo[size_t(i)];
            }
        } else {
            Query ja(&c);
            ja.setSQL(QStringLiteral("SELECT 1 FROM EXTRATO_LANCAMENTO WHERE CONTA_CORRENTE = :CONTA AND CHAVE = :CHAVE"));
            // One query object serves every lookup; it is closed on each turn before the next key
            // is set.
            for (int i = 0; i < total; ++i) {
                ja.setParam(QStringLiteral("CONTA"), conta.codigo);
                ja.setParam(QStringLiteral("CHAVE"), identidades[size_t(i)]);
                ja.Open();
                novo[size_t(i)] = ja.IsEmpty();
                ja.Close();
                novos += novo[size_t(i)];
            }
        }
    }
    r.jaLancados = total - novos;
    // When nothing is new this block is skipped but the commit below still runs, so the file stays
    // marked and is reported as already imported the next time.
    if (novos > 0) {
        // the rows go to their days once, summed by day, before the commit
        AdiarSaldoCaixa(c);
        LancamentoContabil = 0;
        LancadorCaixa caixa(novos);
        Query marcarLancamento(&c);
        marcarLancamento.setSQL(QStringLiteral("INSERT INTO EXTRATO_LANCAMENTO (CONTA_CORRENTE, CHAVE, EMPRESA, MARCA) "
                                               "VALUES (:CONTA, :CHAVE, :EMPRESA, :MARCA)"));
        for (int i = 0; i < total; ++i) {
            if (!novo[size_t(i)])
                continue;
            const Lancamento &e = arquivo.lancamentos[size_t(i)];
            // The key is stored with the mark of the file that first brought the entry, which
            // allows it to be traced back to its import.
            marcarLancamento.setParam(QStringLiteral("CONTA"), conta.codigo);
            marcarLancamento.setParam(QStringLiteral("CHAVE"), identidades[size_t(i)]);
            marcarLancamento.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            marcarLancamento.setParam(QStringLiteral("MARCA"), marca);
            marcarLancamento.ExecSQL();
            caixa.Lancar(conta.codigo, e.data, conta.planoContas, QString(), e.historico, QString(e.tipo), e.debito(),
                         e.credito(), 0);
            ++r.lancados;
            // Progress is measured against the new entries, not the whole file, so it reaches its
            // end even when many were passed over.
            AvancarImportacao(progresso, r.lancados, novos);
        }
        // Completes what AdiarSaldoCaixa postponed. It has to come before the commit, or the rows
        // would be saved without their amounts in the daily balances.
        AplicarSaldoCaixaAdiado(c);
    }
    tx.commit();
    return r;
}

} // namespace ExtratoCNAB240

std::optional<ImportacaoAnterior> MarcarExtratoImportado(Connection &c, int conta, const QString &marca,
                                                         const QString &nomeArquivo, int lancamentos)
{
    Query anterior(&c);
    anterior.setSQL(QStringLiteral("SELECT LACTO_DATA, LACTO_USUARIO FROM EXTRATO_IMPORTADO "
                                   "WHERE CONTA_CORRENTE = :CONTA AND MARCA = :MARCA"));
    anterior.setParam(QStringLiteral("CONTA"), conta);
    anterior.setParam(QStringLiteral("MARCA"), marca);
    // Used twice: before the insert, and again if the insert meets a mark placed in the meantime.
    auto jaLancado = [&]() -> std::optional<ImportacaoAnterior> {
        anterior.Open();
        if (anterior.IsEmpty())
            return std::nullopt;
        return ImportacaoAnterior{anterior.value(QStringLiteral("LACTO_DATA")).toDate(),
                                  dbvalue::toString(anterior.value(QStringLiteral("LACTO_USUARIO")))};
    };
    if (std::optional<ImportacaoAnterior> antes = jaLancado())
        return antes;
    // Read once for both columns, so date and time belong to the same instant even around
    // midnight.
    const QDateTime agora = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    Query marcar(&c);
    marcar.setSQL(QStringLiteral(
        "INSERT INTO EXTRATO_IMPORTADO (CONTA_CORRENTE, MARCA, EMPRESA, ARQUIVO, LANCAMENTOS, LACTO_USUARIO, "
        "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:CONTA, :MARCA, :EMPRESA, :ARQUIVO, :LANCAMENTOS, "
        ":USUARIO, :TERMINAL, :DATA, :HORA)"));
    marcar.setParam(QStringLiteral("CONTA"), conta);
    marcar.setParam(QStringLiteral("MARCA"), marca);
    marcar.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    // Keeps the end of a long path, where the file name is; the user and terminal names keep their
    // beginning instead.
    marcar.setParam(QStringLiteral("ARQUIVO"), nomeArquivo.right(250));
    marcar.setParam(QStringLiteral("LANCAMENTOS"), lancamentos);
    marcar.setParam(QStringLiteral("USUARIO"), NomeProprio(UsuarioAtual).left(30));
    marcar.setParam(QStringLiteral("TERMINAL"), NomeProprio(NomeTerminal).left(30));
    marcar.setParam(QStringLiteral("DATA"), agora.date());
    marcar.setParam(QStringLiteral("HORA"), agora.time());
    // Relies on a unique key in EXTRATO_IMPORTADO covering the account and the mark. The query
    // above cannot settle the matter alone, because another workstation may insert between it and
    // this statement.
    try {
        marcar.ExecSQL();
    } catch (const DbError &e) {
        // another workstation marked the same file meanwhile (and has
        // committed, or this insert would still be waiting)
        if (e.kind() != DbError::Kind::UniqueKey)
            throw;
        return jaLancado();
    }
    // No value means this call placed the mark and the caller may post. The mark becomes permanent
    // only with the caller's commit.
    return std::nullopt;
}

