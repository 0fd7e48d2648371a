/*
 * Keeps the database and disk side of sending an NF-e: it loads the company's emission settings,
 * reads the state of an invoice, reserves it for one sender, stores the outcome and names and
 * writes the files of authorised notes. ReservarEnvioNFe comes before sending and returns the mark
 * that LiberarEnvioNFe later needs to free the invoice. The three functions that store an outcome
 * share one guarded UPDATE, so once NFESTATUS holds kNFeAutorizada they change nothing and return
 * false. Database writes run in a transaction that is repeated as a whole on conflict.
 */
#include "transmission.h"

#include "invoicing/invoice_records.h"
#include "invoicing/nfe/nfe_shared_groups.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace {

// NULL and blank columns both come back as an empty string, so callers need only isEmpty().
QString texto(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
}

// NULL reads as 0, so the caller can't tell a missing number from a stored zero.
int inteiro(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

// one statement on the invoice in a transaction of its own, never over an
// authorised NF-e; true when it changed the row
bool atualizar(Connection &c, const QString &sets, int empresa, int numero,
               const std::vector<std::pair<QString, QVariant>> &valores)
{
    // COALESCE makes a NULL status count as 0. Without it the comparison with NULL would be
    // unknown and an invoice with no status yet would not be updated. The text in sets goes
    // straight into the SQL, so it must be fixed column assignments, with the data passed in
    // valores.
    return GravarNaNotaNFe(c,
                           QStringLiteral("UPDATE NF_SAIDA SET %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND "
                                          "COALESCE(NFESTATUS, 0) <> %2")
                               .arg(sets)
                               .arg(kNFeAutorizada),
                           empresa, numero, valores);
}

QVariant textoOuNulo(const QString &s) { return TextoOuNuloNFe(s); }

} // namespace

// The statement must contain :EMPRESA and :NUMERO, which are bound here; valores supplies the
// remaining parameters.
bool GravarNaNotaNFe(Connection &c, const QString &sql, int empresa, int numero,
                     const std::vector<std::pair<QString, QVariant>> &valores)
{
    // Transaction and query are created inside the lambda, so each attempt starts afresh instead
    // of reusing a failed transaction.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        Query q(&c);
        q.setSQL(sql);
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        for (const auto &[nome, valor] : valores)
            q.setParam(nome, valor);
        const int n = ExecutarAguardando(q);
        tx.commit();
        // False means that no single row matched, for example an unknown invoice or one excluded
        // by the WHERE clause; it is not an error by itself.
        return n == 1;
    });
}

// Stores absent text as NULL, so an empty argument also clears what the column held before.
QVariant TextoOuNuloNFe(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

QString AvisoSimplesSemFaixa()
{
    return QStringLiteral("Atenção: Empresa optante pelo simples nacional !\r1. Informar a atividade\r"
                          "2. Informar a tabela Faixa de Faturamento\r\rFaça o ajuste no cadastro de empresa.");
}

ParametrosEmissaoNFe CarregarParametrosEmissaoNFe(Connection &c, int empresa)
{
    ParametrosEmissaoNFe p;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NFE_WS, NFE_EMISSOR, NFE_VERSAO, NFE_AMBIENTE, NFE_CERTIFICADO, ENQUADRAMENTO, "
                            "SIMPLES_ATIVIDADE, TABELA_SN FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    // Without a company row the defaults are returned and encontrada is not set, so callers must
    // test it before using the rest.
    if (!AbrirConsultaSQL(q, {empresa}))
        return p;
    p.encontrada = true;
    p.ws = texto(q, "NFE_WS");
    p.uf = texto(q, "NFE_EMISSOR");
    p.versao = texto(q, "NFE_VERSAO");
    // Only a value starting with 1 selects environment 1; an empty or NULL setting falls to 2.
    p.ambiente = texto(q, "NFE_AMBIENTE").startsWith(QLatin1Char('1')) ? 1 : 2;
    p.certificado = texto(q, "NFE_CERTIFICADO");
    const QString enquadramento = texto(q, "ENQUADRAMENTO");
    p.crt = CrtDaEmpresa(enquadramento);
    if (enquadramento.startsWith(QLatin1String("01"))) {
        bool ok = false;
        // The code is read from the first two characters: "3 - x" gives "3 " and then 3, and "12 -
        // x" gives 12. Text that is no number, such as "3-", falls back to activity 1.
        int atividade = texto(q, "SIMPLES_ATIVIDADE").left(2).trimmed().toInt(&ok);
        if (!ok || texto(q, "SIMPLES_ATIVIDADE").isEmpty())
            atividade = 1;
        // NULL arrives as 0 too, so both cases use table 1.
        int tabela = inteiro(q, "TABELA_SN");
        if (tabela == 0)
            tabela = 1;
        Query s(&c);
        s.setSQL(QStringLiteral("SELECT 1 FROM SIMPLES_TABELA WHERE ATIVIDADE = :ATIVIDADE AND CODIGO = :CODIGO"));
        // Set when SIMPLES_TABELA has no row for this activity and table. Companies outside the
        // "01" regime skip the lookup.
        p.simplesSemFaixa = !AbrirConsultaSQL(s, {atividade, tabela});
    }
    return p;
}

EstadoNFe LerEstadoNFe(Connection &c, int empresa, int numero)
{
    EstadoNFe e;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NUMERO, NF, CLIENTE, CHAVE, NFESTATUS, NFERECIBO, PROTOCOLO, XML, NFE_MOTIVO FROM NF_SAIDA "
                            "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    if (!AbrirConsultaSQL(q, {empresa, numero}))
        return e;
    e.encontrada = true;
    e.numero = inteiro(q, "NUMERO");
    e.nf = inteiro(q, "NF");
    e.cliente = inteiro(q, "CLIENTE");
    e.chave = texto(q, "CHAVE");
    e.status = inteiro(q, "NFESTATUS");
    e.recibo = texto(q, "NFERECIBO");
    e.protocolo = texto(q, "PROTOCOLO");
    e.motivo = texto(q, "NFE_MOTIVO");
    // Read without texto() because that would trim it; the XML is handed on exactly as stored.
    const QVariant xml = q.value(QStringLiteral("XML"));
    e.xml = dbvalue::isNull(xml) ? QString() : dbvalue::toString(xml);
    return e;
}

ReservaEnvioNFe ReservarEnvioNFe(Connection &c, int empresa, int numero, const QString &terminal)
{
    // With the cut to 40 characters, the separator and a 36-character UUID, the mark takes at most
    // 77 characters.
    const QString estacao = terminal.trimmed().left(40);
    // The UUID tells apart two sends from the same station. It is made outside the retried block,
    // so every attempt writes the same mark.
    const QString marca = estacao + QLatin1Char('|') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return RepetirEmConflito(c, [&] {
        ReservaEnvioNFe r;
        TransactionScope tx(c);
        // The row is locked before its state is read, so two stations can't both find it free and
        // reserve it.
        if (!TravarNotaSaida(c, empresa, numero))
            return r; // Inexistente
        r.antes = LerEstadoNFe(c, empresa, numero);
        Query q(&c);
        // The age is computed by the database from its own clock, so differing clocks on the
        // stations don't matter.
        q.setSQL(QStringLiteral("SELECT NFE_ENVIO, DATEDIFF(SECOND FROM NFE_ENVIO_INICIO TO CURRENT_TIMESTAMP) AS IDADE "
                                "FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        AbrirConsultaSQL(q, {empresa, numero});
        const QString outro = texto(q, "NFE_ENVIO");
        const QVariant idade = q.value(QStringLiteral("IDADE"));
        // The order of the tests decides the answer: authorised wins over a mark still present,
        // and a current mark wins over a missing key.
        if (r.antes.status == kNFeAutorizada) {
            // A mark blocks others only while its age is from 0 up to, but not including,
            // kValidadeEnvioNFeSegundos. An expired mark, one without a start time or one dated in
            // the future is overwritten below, so a station that stopped midway doesn't hold the
            // invoice for ever.
            r.resultado = ReservaEnvioNFe::Autorizada;
        } else if (!outro.isEmpty() && !dbvalue::isNull(idade) && dbvalue::toInt(idade) < kValidadeEnvioNFeSegundos
                   && dbvalue::toInt(idade) >= 0) {
            r.resultado = ReservaEnvioNFe::EmEnvio;
            // The part before the bar is the station: "CAIXA1|uuid" gives "CAIXA1".
            r.estacao = outro.section(QLatin1Char('|'), 0, 0);
        } else if (r.antes.chave.isEmpty()) {
            r.resultado = ReservaEnvioNFe::SemChave;
        } else {
            Query m(&c);
            m.setSQL(QStringLiteral("UPDATE NF_SAIDA SET NFE_ENVIO = :MARCA, NFE_ENVIO_INICIO = CURRENT_TIMESTAMP "
                                    "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
            m.setParam(QStringLiteral("MARCA"), marca);
            m.setParam(QStringLiteral("EMPRESA"), empresa);
            m.setParam(QStringLiteral("NUMERO"), numero);
            m.ExecSQL();
            r.resultado = ReservaEnvioNFe::Reservada;
            r.marca = marca;
        }
        // Refusals commit as well, which ends the transaction and releases the row lock.
        tx.commit();
        return r;
    });
}

void LiberarEnvioNFe(Connection &c, int empresa, int numero, const QString &marca)
{
    // Only a granted reservation fills marca, so after a refusal there is nothing to free.
    if (marca.isEmpty())
        return;
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        Query q(&c);
        // Matching on the full mark means a sender whose reservation expired and was taken over
        // can't clear the new holder's mark.
        q.setSQL(QStringLiteral("UPDATE NF_SAIDA SET NFE_ENVIO = NULL, NFE_ENVIO_INICIO = NULL WHERE EMPRESA = :EMPRESA "
                                "AND NUMERO = :NUMERO AND NFE_ENVIO = :MARCA"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.setParam(QStringLiteral("MARCA"), marca);
        ExecutarAguardando(q);
        tx.commit();
    });
}

// Replaces all five columns together, so an empty receipt or protocol erases the earlier one.
// Motive, receipt and protocol are cut to 255, 15 and 20 characters.
bool GravarEnvio(Connection &c, int empresa, int numero, const QString &xml, int status, const QString &recibo,
                 const QString &protocolo, const QString &motivo)
{
    return atualizar(c,
                     QStringLiteral("XML = :XML, NFESTATUS = :STATUS, NFERECIBO = :RECIBO, PROTOCOLO = :PROTOCOLO, "
                                    "NFE_MOTIVO = :MOTIVO"),
                     empresa, numero,
                     {{QStringLiteral("MOTIVO"), textoOuNulo(motivo.left(255))},
                      {QStringLiteral("XML"), textoOuNulo(xml)},
                      {QStringLiteral("STATUS"), status},
                      {QStringLiteral("RECIBO"), textoOuNulo(recibo.left(15))},
                      {QStringLiteral("PROTOCOLO"), textoOuNulo(protocolo.left(20))}});
}

// Leaves XML and PROTOCOLO as they are, unlike GravarEnvio, so a status change keeps the document
// already stored.
bool GravarStatus(Connection &c, int empresa, int numero, int status, const QString &recibo, const QString &motivo)
{
    return atualizar(c, QStringLiteral("NFESTATUS = :STATUS, NFERECIBO = :RECIBO, NFE_MOTIVO = :MOTIVO"), empresa,
                     numero,
                     {{QStringLiteral("STATUS"), status},
                      {QStringLiteral("RECIBO"), textoOuNulo(recibo.left(15))},
                      {QStringLiteral("MOTIVO"), textoOuNulo(motivo.left(255))}});
}

bool GravarAutorizacao(Connection &c, int empresa, int numero, int status, const QString &recibo,
                       const QString &protocolo, const QString &xml, const QString &motivo)
{
    // An authorisation without its XML is refused before the database is touched. Once the status
    // is stored the guard blocks further updates, so the document could not be added through these
    // functions afterwards.
    if (xml.trimmed().isEmpty())
        return false;
    return atualizar(c,
                     QStringLiteral("NFESTATUS = :STATUS, NFERECIBO = :RECIBO, PROTOCOLO = :PROTOCOLO, XML = :XML, "
                                    "NFE_MOTIVO = :MOTIVO"),
                     empresa, numero,
                     {{QStringLiteral("MOTIVO"), textoOuNulo(motivo.left(255))},
                      {QStringLiteral("STATUS"), status},
                      {QStringLiteral("RECIBO"), textoOuNulo(recibo.left(15))},
                      {QStringLiteral("PROTOCOLO"), textoOuNulo(protocolo.left(20))},
                      {QStringLiteral("XML"), xml}});
}

QString PastaNFeAutorizada()
{
    // absolutePath() drops the trailing separator, so one is put back for callers that append a
    // file name directly.
    return QDir(Deployment::current().mapDriveC(QStringLiteral("c:\\NFe\\Autorizada\\"))).absolutePath()
           + QLatin1Char('/');
}

namespace {
QString nomeNF(int nf, const char *extensao)
{
    // The number is padded with zeros to seven digits: 42 with "xml" gives NFe0000042.xml. Longer
    // numbers are kept whole.
    return QStringLiteral("NFe%1.%2").arg(nf, 7, 10, QLatin1Char('0')).arg(QLatin1String(extensao));
}
} // namespace

QString ArquivoXMLAutorizada(int nf) { return PastaNFeAutorizada() + nomeNF(nf, "xml"); }
QString ArquivoPDFAutorizada(int nf) { return PastaNFeAutorizada() + nomeNF(nf, "pdf"); }

QString ArquivoLogoNFe(int empresa)
{
    // Company 7 gives LogoNFe007.JPG. No separator is added here, so PastaDoPrograma() has to end
    // in one.
    return QDir::fromNativeSeparators(PastaDoPrograma())
           + QStringLiteral("LogoNFe%1.JPG").arg(empresa, 3, 10, QLatin1Char('0'));
}

// Uses the same PDF name as ArquivoPDFAutorizada, so the two must change together. Unlike
// OpcoesDANFEAutorizada it carries no VISUALIZAR option.
QString OpcoesDANFEEmail(int nf)
{
    // the folder spelt as PastaNFeAutorizada: one folder also where names
    // are case-sensitive
    return QStringLiteral("[RODAPE=][ARQUIVO=%1][PASTA=C:\\NFe\\Autorizada]").arg(nomeNF(nf, "pdf"));
}

QString OpcoesDANFEAutorizada(int nf)
{
    // one file per invoice: the DANFE of one never replaces another's
    return QStringLiteral("[RODAPE=][VISUALIZAR][ARQUIVO=%1][PASTA=C:\\NFe\\Autorizada\\]").arg(nomeNF(nf, "pdf"));
}

bool GravarXMLAutorizada(const QString &arquivo, const QString &xml, QString &erro)
{
    // An existing file counts as success and is left untouched; its content is not compared with
    // xml.
    if (QFileInfo::exists(arquivo))
        return true;
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
        erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(QFileInfo(arquivo).absolutePath());
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place only on commit. A failed write
    // therefore leaves no partial file, which the existence test above would take for a finished
    // one on the next call.
    QSaveFile f(arquivo);
    const QByteArray bytes = xml.toUtf8();
    // The length is compared in UTF-8 bytes, since accented letters take more than one byte each.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    return true;
}
