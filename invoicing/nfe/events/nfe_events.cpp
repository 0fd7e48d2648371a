/*
 * Reads an invoice's row, decides whether an event may be asked for it, and records what the
 * authority registered. LerNotaEventoNFe fills the snapshot that the Recusa functions judge, and
 * they answer with the message to show, or an empty text when the request may go on. A registered
 * document becomes an event through LerProcEventoNFe, and GravarEventoNFe writes that event both
 * to the journal NFE_EVENTO and to the invoice's row in one transaction. NF_SAIDA and NF_ENTRADA
 * share this path, told apart by OrigemNFe. The voiding of a number has its own write, on NF_SAIDA
 * alone and with no journal entry.
 */
#include "nfe_events.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/identifiers.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Column as trimmed text, with NULL read as empty, so the comparisons below need no NULL case of
// their own.
QString texto(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
}

// Unlike texto, this keeps the value untrimmed, so a stored XML document comes back with its white
// space intact.
QString blob(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v);
}

// NULL reads as 0, so a row whose NFESTATUS was never set counts as neither authorised, cancelled
// nor voided.
int inteiro(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

QString tabela(OrigemNFe origem) { return origem == OrigemNFe::Saida ? QStringLiteral("NF_SAIDA") : QStringLiteral("NF_ENTRADA"); }

// Values of NFESTATUS that the refusals test and the two Gravar functions write or guard against.
constexpr int kAutorizada = 100;
constexpr int kCancelada = 101;
constexpr int kInutilizada = 102;

} // namespace

// The letter stored in NFE_EVENTO.ORIGEM. An outgoing and an incoming invoice may share a number,
// so each journal query needs it next to EMPRESA and NUMERO.
QString SiglaOrigemNFe(OrigemNFe origem) { return origem == OrigemNFe::Saida ? QStringLiteral("S") : QStringLiteral("E"); }

// When no row matches, the result still carries origem, empresa and numero but leaves encontrada
// unset, which the refusals test first.
NotaEventoNFe LerNotaEventoNFe(Connection &c, int empresa, OrigemNFe origem, int numero)
{
    NotaEventoNFe n;
    n.origem = origem;
    n.empresa = empresa;
    n.numero = numero;
    Query q(&c);
    const bool saida = origem == OrigemNFe::Saida;
    // The two tables keep the authorisation protocol in different columns, and only NF_ENTRADA has
    // its PROPRIA read; an outgoing invoice gets the constant 'S'. The aliases let the reading
    // below be the same for both. The LEFT JOIN keeps an invoice whose model is not in MODELO,
    // with an empty modelo.
    q.setSQL(QStringLiteral("SELECT N.NF, N.CHAVE, %1 AS PROTOCOLO_AUTORIZACAO, M.MODELO AS MODELO_TEXTO, N.SERIE, "
                            "N.EMISSAO, N.NFESTATUS, N.CANCELADA, %2 AS PROPRIA_NOTA, N.XML, N.XMLCANC, "
                            "N.NFEPROTOCOLOCANC, N.XMLCCE, N.NFEPROTOCOLOCCE FROM %3 N "
                            "LEFT JOIN MODELO M ON M.CODIGO = N.MODELO WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO")
                 .arg(saida ? QStringLiteral("N.PROTOCOLO") : QStringLiteral("N.NFEPROTOCOLO"),
                      saida ? QStringLiteral("'S'") : QStringLiteral("N.PROPRIA"), tabela(origem)));
    if (!AbrirConsultaSQL(q, {empresa, numero}))
        return n;
    n.encontrada = true;
    n.nf = inteiro(q, "NF");
    n.chave = texto(q, "CHAVE");
    n.protocolo = texto(q, "PROTOCOLO_AUTORIZACAO");
    n.modelo = texto(q, "MODELO_TEXTO");
    n.serie = texto(q, "SERIE");
    const QVariant emissao = q.value(QStringLiteral("EMISSAO"));
    n.emissao = dbvalue::isNull(emissao) ? QDate() : emissao.toDate();
    n.status = inteiro(q, "NFESTATUS");
    n.cancelada = texto(q, "CANCELADA") == QLatin1String("S");
    n.propria = texto(q, "PROPRIA_NOTA") == QLatin1String("S");
    n.xml = blob(q, "XML");
    n.xmlCancelamento = blob(q, "XMLCANC");
    n.protocoloCancelamento = texto(q, "NFEPROTOCOLOCANC");
    n.xmlCCe = blob(q, "XMLCCE");
    n.protocoloCCe = texto(q, "NFEPROTOCOLOCCE");
    return n;
}

namespace {

// Checks shared by cancellation and correction letter; the first that fails gives the message. The
// cancelled status is tested before the general one so that it gets its own wording: 101 answers
// "já está cancelada", while 0 answers with "Status atual: 0".
QString recusaAutorizada(const NotaEventoNFe &nota, const QString &chave, const char *acao)
{
    if (!nota.encontrada)
        return QStringLiteral("Nota Fiscal Não Localizada !!!");
    if (nota.origem == OrigemNFe::Entrada && !nota.propria)
        return QStringLiteral("Esta nota fiscal de entrada não é de emissão própria !!!");
    if (nota.status == kCancelada)
        return QStringLiteral("Esta NF-e já está cancelada !!!");
    if (nota.status != kAutorizada)
        return QStringLiteral("Somente NF-e autorizada (status 100) pode %1 ! Status atual: %2 !!!")
            .arg(QString::fromUtf8(acao))
            .arg(nota.status);
    // nota.chave was trimmed when read, so only the typed key needs trimming here.
    if (chave.trimmed() != nota.chave)
        return QStringLiteral("A chave de acesso informada não é a desta nota fiscal !!!");
    return {};
}

} // namespace

QString RecusaCancelamentoNFe(const NotaEventoNFe &nota, const QString &chave, const QString &protocolo)
{
    const QString r = recusaAutorizada(nota, chave, "ser cancelada");
    if (!r.isEmpty())
        return r;
    // The blank test is needed apart from the comparison: an invoice stored without a protocol
    // would otherwise match an empty box.
    if (protocolo.trimmed().isEmpty() || protocolo.trimmed() != nota.protocolo)
        return QStringLiteral("O protocolo informado não é o de autorização desta nota fiscal !!!");
    return {};
}

QString RecusaCCeNFe(const NotaEventoNFe &nota, const QString &chave)
{
    return recusaAutorizada(nota, chave, "receber carta de correção");
}

// Accepts outgoing invoices only, and not one that was authorised, cancelled or already voided.
// The typed range must hold the invoice's own number: with nf 120, "118" to "125" passes and "121"
// to "125" is refused.
QString RecusaInutilizacaoNFe(const NotaEventoNFe &nota, const QString &modelo, const QString &serie,
                              const QString &numeroInicial, const QString &numeroFinal)
{
    if (!nota.encontrada || nota.origem != OrigemNFe::Saida)
        return QStringLiteral("Lançamento não encontrado !");
    if (nota.status == kAutorizada || nota.status == kCancelada)
        return QStringLiteral("Esta NF-e foi autorizada pela SEFAZ e não pode ser inutilizada: cancele-a !!!");
    if (nota.status == kInutilizada)
        return QStringLiteral("O número desta nota fiscal já foi inutilizado !!!");
    bool okIni = false, okFim = false;
    const long long ini = numeroInicial.trimmed().toLongLong(&okIni), fim = numeroFinal.trimmed().toLongLong(&okFim);
    // Text that is not a number, a start below 1 and an inverted range all end here; a single
    // number is given as the same start and end.
    if (!okIni || !okFim || ini < 1 || fim < ini)
        return QStringLiteral("Informe a faixa de números a inutilizar (Nota Inicial até Nota Final) !!!");
    if (nota.nf < ini || nota.nf > fim)
        return QStringLiteral("A nota fiscal %1 deste lançamento não está na faixa informada !!!").arg(nota.nf);
    if (modelo.trimmed() != nota.modelo)
        return QStringLiteral("O modelo informado não é o desta nota fiscal (%1) !!!").arg(nota.modelo);
    // Compared as numbers, so "001" and "1" are the same series, while the model above must match
    // as text.
    if (serie.trimmed().toInt() != nota.serie.toInt())
        return QStringLiteral("A série informada não é a desta nota fiscal (%1) !!!").arg(nota.serie);
    return {};
}

// Reads one procEventoNFe document in a single forward pass. Type and key occur both in the
// request and in the authority's answer, so emRetorno selects which copy is being read. evento is
// assigned only on success; a false return leaves the caller's value as it was.
bool LerProcEventoNFe(const QString &xml, EventoRegistradoNFe &evento)
{
    QXmlStreamReader r(xml);
    bool raiz = false, emRetorno = false;
    int cStat = 0;
    EventoRegistradoNFe e;
    // The document is kept whole beside the fields taken from it, since it is what the journal and
    // the invoice's row store.
    e.xml = xml;
    QString tipoRetorno, chaveRetorno;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto nome = r.name();
            if (!raiz) {
                // Any other root element is refused at once, before a field is read.
                if (nome != QLatin1String("procEventoNFe"))
                    return false;
                raiz = true;
                continue;
            }
            if (nome == QLatin1String("retEvento")) {
                // Never reset: each element after the start of retEvento counts as part of the
                // answer, which relies on the request coming first in the document.
                emRetorno = true;
                continue;
            }
            if (nome == QLatin1String("Signature")) {
                // The signature holds none of the fields wanted, so its whole subtree is passed
                // over.
                r.skipCurrentElement();
                continue;
            }
            if (nome == QLatin1String("cStat") && emRetorno)
                cStat = r.readElementText().trimmed().toInt();
            else if (nome == QLatin1String("nProt") && emRetorno)
                e.protocolo = r.readElementText().trimmed();
            else if (nome == QLatin1String("dhRegEvento") && emRetorno)
                e.registro = r.readElementText().trimmed();
            else if (nome == QLatin1String("tpEvento"))
                (emRetorno ? tipoRetorno : e.tipo) = r.readElementText().trimmed();
            else if (nome == QLatin1String("chNFe"))
                (emRetorno ? chaveRetorno : e.chave) = r.readElementText().trimmed();
            else if (nome == QLatin1String("nSeqEvento") && !emRetorno)
                e.sequencia = r.readElementText().trimmed().toInt();
            else if ((nome == QLatin1String("xJust") || nome == QLatin1String("xCorrecao")) && !emRetorno)
                e.texto = r.readElementText().trimmed();
        }
    }
    // Malformed or cut-off XML only shows as a reader error after the loop, so fields gathered up
    // to that point are discarded here.
    if (r.hasError() || !raiz)
        return false;
    // Only these three result codes count as registered, and a protocol must come with them. A
    // document without an answer leaves cStat at 0 and is refused.
    if (!(cStat == 135 || cStat == 136 || cStat == 155) || e.protocolo.isEmpty())
        return false;
    // The answer may omit type or key, but when it gives them they must agree with the request, so
    // an answer to another event is not taken for this one.
    if ((!tipoRetorno.isEmpty() && tipoRetorno != e.tipo) || (!chaveRetorno.isEmpty() && chaveRetorno != e.chave))
        return false;
    if (e.tipo != QLatin1String(kEventoCancelamento) && e.tipo != QLatin1String(kEventoCCe))
        return false;
    evento = e;
    return true;
}

// Returns true when the event is on record with this protocol, whether written now or earlier. The
// journal insert and the update of the invoice's row are committed together, so neither can stand
// without the other. Lock, checks and writes all sit inside the retried block, so a repeated
// attempt judges the row afresh.
bool GravarEventoNFe(Connection &c, int empresa, OrigemNFe origem, int numero, const EventoRegistradoNFe &evento)
{
    const bool cancelamento = evento.tipo == QLatin1String(kEventoCancelamento);
    if (!cancelamento && evento.tipo != QLatin1String(kEventoCCe))
        return false;
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // the row under its lock, still of that key and authorised
        Query trava(&c);
        // Sets the status to itself: nothing changes, but the row stays locked until the
        // transaction ends, so the status read next cannot be altered by another terminal. A count
        // other than 1 means there is no such invoice.
        trava.setSQL(QStringLiteral("UPDATE %1 SET NFESTATUS = NFESTATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                         .arg(tabela(origem)));
        trava.setParam(QStringLiteral("EMPRESA"), empresa);
        trava.setParam(QStringLiteral("NUMERO"), numero);
        if (ExecutarAguardando(trava) != 1)
            return false;
        Query l(&c);
        l.setSQL(QStringLiteral("SELECT CHAVE, NFESTATUS FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                     .arg(tabela(origem)));
        // The blank test keeps an event without a key from matching a row without one.
        if (!AbrirConsultaSQL(l, {empresa, numero}) || texto(l, "CHAVE") != evento.chave.trimmed()
            || evento.chave.trimmed().isEmpty())
            return false;
        const int status = inteiro(l, "NFESTATUS");
        // A cancelled row is let through for a cancellation only, so that a repeat of it can reach
        // the journal lookup below. A letter needs status 100.
        if (status != kAutorizada && !(cancelamento && status == kCancelada))
            return false;
        // the same event again (a recovery) changes nothing
        Query j(&c);
        j.setSQL(QStringLiteral("SELECT PROTOCOLO FROM NFE_EVENTO WHERE EMPRESA = :EMPRESA AND ORIGEM = :ORIGEM AND "
                                "NUMERO = :NUMERO AND TIPO = :TIPO AND SEQUENCIA = :SEQUENCIA"));
        if (AbrirConsultaSQL(j, {empresa, SiglaOrigemNFe(origem), numero, evento.tipo, evento.sequencia})) {
            tx.commit();
            // The same type and sequence under another protocol is a different event, so the
            // answer is false and the entry already there stays.
            return texto(j, "PROTOCOLO") == evento.protocolo;
        }
        // The row is already cancelled but the journal has no such cancellation, so this event is
        // not the one that cancelled it.
        if (cancelamento && status == kCancelada)
            return false;
        Query e(&c);
        e.setSQL(QStringLiteral("INSERT INTO NFE_EVENTO (EMPRESA, ORIGEM, NUMERO, TIPO, SEQUENCIA, CHAVE, PROTOCOLO, "
                                "REGISTRO, TEXTO, XML, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA) VALUES (:EMPRESA, "
                                ":ORIGEM, :NUMERO, :TIPO, :SEQUENCIA, :CHAVE, :PROTOCOLO, :REGISTRO, :TEXTO, :XML, "
                                ":USUARIO, :TERMINAL, CURRENT_TIMESTAMP)"));
        e.setParam(QStringLiteral("EMPRESA"), empresa);
        e.setParam(QStringLiteral("ORIGEM"), SiglaOrigemNFe(origem));
        e.setParam(QStringLiteral("NUMERO"), numero);
        e.setParam(QStringLiteral("TIPO"), evento.tipo);
        e.setParam(QStringLiteral("SEQUENCIA"), evento.sequencia);
        e.setParam(QStringLiteral("CHAVE"), evento.chave.trimmed());
        e.setParam(QStringLiteral("PROTOCOLO"), evento.protocolo.left(20));
        e.setParam(QStringLiteral("REGISTRO"), evento.registro.left(30));
        e.setParam(QStringLiteral("TEXTO"), evento.texto);
        e.setParam(QStringLiteral("XML"), evento.xml);
        e.setParam(QStringLiteral("USUARIO"), UsuarioAtual.left(30));
        e.setParam(QStringLiteral("TERMINAL"), NomeTerminal.left(30));
        ExecutarAguardando(e);
        Query u(&c);
        if (cancelamento) {
            // Status 101 written here is what makes recusaAutorizada turn down later letters and
            // cancellations.
            u.setSQL(QStringLiteral("UPDATE %1 SET CANCELADA = 'S', SITUACAO_DOCUMENTO = 2, JUSTIFICATIVA = :JUSTIFICATIVA, "
                                    "XMLCANC = :XML, NFEPROTOCOLOCANC = :PROTOCOLO, NFESTATUS = %2 WHERE EMPRESA = :EMPRESA "
                                    "AND NUMERO = :NUMERO")
                         .arg(tabela(origem))
                         .arg(kCancelada));
            u.setParam(QStringLiteral("JUSTIFICATIVA"), evento.texto.left(200));
        } else {
            // the row shows the latest letter
            u.setSQL(QStringLiteral("UPDATE %1 SET XMLCCE = :XML, NFEPROTOCOLOCCE = :PROTOCOLO WHERE EMPRESA = :EMPRESA "
                                    "AND NUMERO = :NUMERO AND NOT EXISTS (SELECT 1 FROM NFE_EVENTO E WHERE E.EMPRESA = "
                                    ":EMPRESA2 AND E.ORIGEM = :ORIGEM AND E.NUMERO = :NUMERO2 AND E.TIPO = '%2' AND "
                                    "E.SEQUENCIA > :SEQUENCIA)")
                         .arg(tabela(origem), QLatin1String(kEventoCCe)));
            u.setParam(QStringLiteral("EMPRESA2"), empresa);
            u.setParam(QStringLiteral("NUMERO2"), numero);
            u.setParam(QStringLiteral("ORIGEM"), SiglaOrigemNFe(origem));
            u.setParam(QStringLiteral("SEQUENCIA"), evento.sequencia);
        }
        u.setParam(QStringLiteral("XML"), evento.xml);
        u.setParam(QStringLiteral("PROTOCOLO"), evento.protocolo.left(20));
        u.setParam(QStringLiteral("EMPRESA"), empresa);
        u.setParam(QStringLiteral("NUMERO"), numero);
        ExecutarAguardando(u);
        tx.commit();
        return true;
    });
}

// Letters come from the journal in sequence order, since the invoice's row holds just one of them.
// With none recorded the list is empty.
QList<EventoRegistradoNFe> CartasCorrecaoNFe(Connection &c, int empresa, OrigemNFe origem, int numero)
{
    QList<EventoRegistradoNFe> r;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT TIPO, SEQUENCIA, CHAVE, PROTOCOLO, REGISTRO, TEXTO, XML FROM NFE_EVENTO WHERE "
                            "EMPRESA = :EMPRESA AND ORIGEM = :ORIGEM AND NUMERO = :NUMERO AND TIPO = :TIPO ORDER BY "
                            "SEQUENCIA"));
    AbrirConsultaSQL(q, {empresa, SiglaOrigemNFe(origem), numero, QString::fromLatin1(kEventoCCe)});
    for (int i = 0; i < q.RecordCount(); ++i) {
        EventoRegistradoNFe e;
        auto valor = [&](const char *coluna) {
            const QVariant v = q.value(QString::fromLatin1(coluna), i);
            return dbvalue::isNull(v) ? QString() : dbvalue::toString(v);
        };
        e.tipo = valor("TIPO").trimmed();
        e.sequencia = valor("SEQUENCIA").toInt();
        e.chave = valor("CHAVE").trimmed();
        e.protocolo = valor("PROTOCOLO").trimmed();
        e.registro = valor("REGISTRO").trimmed();
        e.texto = valor("TEXTO");
        e.xml = valor("XML");
        r << e;
    }
    return r;
}

// Highest recorded sequence plus one: 1 when there is no letter, 4 after letters 1 and 3, as gaps
// are not filled. It knows the journal only, so a letter that was registered but not recorded must
// first be brought in by RecuperarEventosNFe, or its number is given out again.
int ProximaSequenciaCCe(Connection &c, int empresa, OrigemNFe origem, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) AS ULTIMA FROM NFE_EVENTO WHERE EMPRESA = :EMPRESA AND "
                            "ORIGEM = :ORIGEM AND NUMERO = :NUMERO AND TIPO = :TIPO"));
    AbrirConsultaSQL(q, {empresa, SiglaOrigemNFe(origem), numero, QString::fromLatin1(kEventoCCe)});
    return inteiro(q, "ULTIMA") + 1;
}

// Records the events not yet in the journal and returns how many were added. Documents that
// LerProcEventoNFe rejects are skipped: of three documents, one unreadable and one already
// recorded, the result is 1.
int RecuperarEventosNFe(Connection &c, int empresa, OrigemNFe origem, int numero, const QStringList &procEventos)
{
    // cancellations after the letters: a cancelled NF-e takes no letter
    QList<EventoRegistradoNFe> eventos;
    for (const QString &xml : procEventos) {
        EventoRegistradoNFe e;
        if (LerProcEventoNFe(xml, e))
            eventos << e;
    }
    // Were a cancellation written first, the row would have status 101 and GravarEventoNFe would
    // refuse the letters after it. The sort is stable, so letters keep the order in which they
    // were received.
    std::stable_sort(eventos.begin(), eventos.end(), [](const EventoRegistradoNFe &a, const EventoRegistradoNFe &b) {
        return a.tipo == QLatin1String(kEventoCCe) && b.tipo != QLatin1String(kEventoCCe);
    });
    int novos = 0;
    for (const EventoRegistradoNFe &e : eventos) {
        // GravarEventoNFe also returns true for an event already recorded, so its answer alone
        // cannot tell new ones apart for the count.
        const bool antes = [&] {
            Query q(&c);
            q.setSQL(QStringLiteral("SELECT 1 FROM NFE_EVENTO WHERE EMPRESA = :EMPRESA AND ORIGEM = :ORIGEM AND "
                                    "NUMERO = :NUMERO AND TIPO = :TIPO AND SEQUENCIA = :SEQUENCIA"));
            return AbrirConsultaSQL(q, {empresa, SiglaOrigemNFe(origem), numero, e.tipo, e.sequencia});
        }();
        if (!antes && GravarEventoNFe(c, empresa, origem, numero, e))
            ++novos;
    }
    return novos;
}

// Without a document nothing is written. The result is true only when exactly one row was updated;
// a missing invoice, or one authorised or cancelled, gives false and stays unchanged.
bool GravarInutilizacaoNFe(Connection &c, int empresa, int numero, const QString &xml, const QString &protocolo)
{
    if (xml.trimmed().isEmpty())
        return false;
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        Query q(&c);
        // The status is tested inside the UPDATE, so an authorisation stored after the form's own
        // check still blocks the voiding. COALESCE matters because NULL NOT IN (...) is not true
        // in SQL, and an invoice without a status would never be updated.
        q.setSQL(QStringLiteral("UPDATE NF_SAIDA SET SITUACAO_DOCUMENTO = 5, NFESTATUS = %1, XMLINUT = :XML, "
                                "NFEPROTOCOLOINUT = :PROTOCOLO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND "
                                "COALESCE(NFESTATUS, 0) NOT IN (%2, %3)")
                     .arg(kInutilizada)
                     .arg(kAutorizada)
                     .arg(kCancelada));
        q.setParam(QStringLiteral("XML"), xml);
        q.setParam(QStringLiteral("PROTOCOLO"), protocolo.left(20));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        const int n = ExecutarAguardando(q);
        tx.commit();
        return n == 1;
    });
}

// CodigoUF answers "00" for a state it has no code for; that becomes an empty text, which callers
// can test. Case and outer spaces in uf do not matter.
QString CodigoIbgeUF(const QString &uf)
{
    const QString codigo = CodigoUF(uf.trimmed().toUpper());
    return codigo == QLatin1String("00") ? QString() : codigo;
}

// An unknown company gives the default value. The LEFT JOIN keeps a company whose city is not in
// CIDADE: it still gets its CNPJ, with an empty uf.
EmpresaEventoNFe LerEmpresaEventoNFe(Connection &c, int empresa)
{
    EmpresaEventoNFe e;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT E.CNPJ, C.UF FROM EMPRESA E LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE "
                            "E.EMPRESA = :EMPRESA"));
    if (!AbrirConsultaSQL(q, {empresa}))
        return e;
    // Only digits are kept, so a CNPJ stored as 12.345.678/0001-95 becomes 12345678000195.
    e.cnpj = texto(q, "CNPJ").remove(QRegularExpression(QStringLiteral("[^0-9]")));
    e.uf = texto(q, "UF").toUpper();
    return e;
}
