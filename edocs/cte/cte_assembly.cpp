/*
 * Builds the XML of one CT-e from its database row and stores the key and text back in that row.
 * GerarXMLCTe locks the row, checks its status, calls MontarDocumentoCTe and saves the result in
 * one transaction. MontarDocumentoCTe reads the row, the parties and the cities first, makes the
 * access key, and then fills the writer's groups one after another. Those groups are written
 * through static calls and Gerar calls that name no document, so they share one document under
 * construction and their order matters. Failures of the key and of the writer are turned into
 * ErroDocumentoCTe.
 */
#include "cte_assembly.h"

#include "cte_document.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/korvat/korvat.h"
#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"
#include "edocs/component/webservice_table.h"
#include "invoicing/access_key.h"
#include "invoicing/nfe/nfe_shared_groups.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/query_rows.h"


#include <algorithm>
#include <exception>


namespace {

// The company is an inner join, so a row without its EMPRESA reads as not found. The transaction
// and the product are left joins: when one is missing, NATUREZA or PRODUTO comes back null and the
// CT-e is still assembled.
const char kSqlCTe[] =
    "select T.CHAVE, T.CTE, T.EMISSAO, T.PREVISAO, T.CFOP, T.TIPOCTE, T.MODALIDADE, T.TIPOSERVICO, T.TIPO_TOMADOR, "
    "T.STATUS, T.EMITENTE, T.REMETENTE, T.TOMADOR, T.DESTINATARIO, T.CIDADE_ORIGEM, T.CIDADE_DESTINO, T.TOTAL, "
    "T.BC_ICMS, T.ALIQUOTA_ICMS, T.ICMS, T.PESO_REAL, T.PESO_CALCULADO, TR.DESCRICAO as NATUREZA, "
    "P.DESCRICAO as PRODUTO, E.CTE_AMBIENTE, E.ENQUADRAMENTO, E.CTE_RNTRC, E.CTE_APOLICE, E.CTE_QRCODE "
    "from CTE T join EMPRESA E on E.EMPRESA = T.EMPRESA "
    "left join TRANSACAO TR on TR.EMPRESA = T.EMPRESA and TR.TRANSACAO = T.TRANSACAO "
    "left join PRODUTO P on P.EMPRESA = T.EMPRESA and P.PRODUTO = T.PRODUTO "
    "where T.EMPRESA = :EMPRESA and T.NUMERO = :NUMERO";

// a party with its address, as the NF-e reads its recipient
const char kSqlParte[] =
    "select X.PESSOA, X.CNPJ, X.CPF, X.INSCRICAO as IE, X.FANTASIA, X.COMPLEMENTO, X.DDD, X.FONEI as FONE, "
    ERP_NFE_COLUNAS_ENDERECO "from CLIENTE X " ERP_NFE_JOIN_ENDERECO "where X.CLIENTE = :CLIENTE";

// a city of the service's start or end with its municipality
const char kSqlCidade[] =
    "select M.IBGE, C.DESCRICAO, C.UF from CIDADE C join MUNICIPIO M on M.CODIGO = C.CODIGO_MUNICIPIO "
    "where C.CIDADE = :CIDADE";

const char kSqlDocumentos[] =
    "select CHAVE from CTE_DOCUMENTO where EMPRESA = :EMPRESA and NUMERO = :NUMERO order by SEQUENCIA";

// a free text as the layout takes it: blanks collapsed, cut to n; every
// other character kept (libxml2 escapes what must be)
QString texto(const QString &s, int n = 60)
{
    // The second trim matters because the cut can fall just after a blank: with n = 5, "ABCD EFG"
    // is cut to "ABCD " and returned as "ABCD".
    QString t = s.simplified();
    return t.size() > n ? t.left(n).trimmed() : t;
}

// A party ready for the writer, with the raw phone kept beside the formatted one because the
// recipient's group formats it differently.
struct Parte {
    cte::ParteCTe dados;
    QString pessoa, ddd, foneBruto;
};

// Reads one customer row and normalises it for the layout. The role in `papel` serves only the
// error text, so the user learns which of the four parties to correct.
Parte lerParte(Connection &c, int cliente, const QString &papel)
{
    LinhasConsulta x(c, kSqlParte, {{"CLIENTE", cliente}});
    if (x.vazio())
        throw ErroDocumentoCTe(QStringLiteral("O %1 do CT-e (cliente %2) não está cadastrado ou a sua cidade não tem "
                                              "município, estado e país: o CT-e não pode ser gerado.")
                                   .arg(papel)
                                   .arg(cliente));
    Parte p;
    p.pessoa = x.t("PESSOA").left(1).toUpper();
    const QString cnpj = NormalizarCNPJ(x.s("CNPJ"));
    // The CPF is used only for a person marked "F" who has no CNPJ. An "F" with a CNPJ goes out
    // under the CNPJ, and any other kind of person fills the CNPJ field even when it is empty.
    if (p.pessoa == QLatin1String("F") && cnpj.isEmpty())
        p.dados.CPF = SomenteNumeros(x.s("CPF"));
    else
        p.dados.CNPJ = cnpj;
    p.dados.IE = SomenteNumeros(x.s("IE"));
    // Keeping digits only would lose the word ISENTO, so it is put back afterwards. The taker's
    // indicator and the issuer's group both test for this exact upper-case text.
    if (x.t("IE").toUpper() == QLatin1String("ISENTO"))
        p.dados.IE = QStringLiteral("ISENTO");
    p.dados.xNome = texto(x.s("RAZAO"));
    p.dados.xFant = texto(x.s("FANTASIA"));
    p.dados.xLgr = texto(x.s("ENDERECO"));
    p.dados.nro = x.inteiro("NUMERO");
    p.dados.xCpl = texto(x.s("COMPLEMENTO"));
    p.dados.xBairro = texto(x.s("BAIRRO"));
    p.dados.cMun = x.inteiro("MUNICIPIO");
    p.dados.xMun = texto(x.s("NOME_MUNICIPIO"));
    p.dados.CEP = SomenteNumeros(x.s("CEP"));
    p.dados.UF = x.t("UF").toUpper();
    p.dados.cPais = x.inteiro("PAIS");
    p.dados.xPais = texto(x.s("NOME_PAIS"));
    p.ddd = x.s("DDD");
    p.foneBruto = x.s("FONE");
    // the area code in two digits and the number in eight (a shorter one
    // zero-filled on the left), as the carriers' programs write it
    p.dados.fone = nfe::Telefone(p.ddd, p.foneBruto, 8, false);
    return p;
}

struct Cidade {
    QString ibge, nome, uf;
};

Cidade lerCidade(Connection &c, int cidade, const QString &papel)
{
    LinhasConsulta x(c, kSqlCidade, {{"CIDADE", cidade}});
    // The municipality is an inner join, so a city without one gives no row at all; a municipality
    // registered without its IBGE code is refused here too.
    if (x.vazio() || x.inteiro("IBGE").isEmpty())
        throw ErroDocumentoCTe(QStringLiteral("A cidade %1 da prestação do serviço (%2) não está cadastrada ou não tem "
                                              "município: o CT-e não pode ser gerado.")
                                   .arg(papel)
                                   .arg(cidade));
    return {x.inteiro("IBGE"), texto(x.s("DESCRICAO")), x.t("UF").toUpper()};
}

// A deployment value, or empty text when reading it throws a standard exception, so a missing
// setting does not by itself stop the CT-e.
QString deImplantacao(const char *chave)
{
    try {
        return Deployment::current().value(QString::fromLatin1(chave)).trimmed();
    } catch (const std::exception &) {
        return {};
    }
}

// the consult address of the QR code: the company's, else the one of the
// address table for the issuer state's authoriser
QString enderecoQRCode(const QString &daEmpresa, const QString &uf, int ambiente, const QString &tabela)
{
    if (!daEmpresa.trimmed().isEmpty())
        return daEmpresa.trimmed();
    return enderecosnfe::endereco(tabela, enderecosnfe::autorizador(uf, 57), 57, ambiente, QStringLiteral("QRCode"));
}

} // namespace

// Only the first character after trimming counts: "1" and "1 - x" give 1, while "2", an empty text
// or anything else gives 2, so production is never chosen by default.
int AmbienteCTe(const QString &cteAmbiente) { return cteAmbiente.trimmed().startsWith(QLatin1Char('1')) ? 1 : 2; }

// All parties and cities are read before the writer is started, so an unregistered one is reported
// before any part of the document is begun.
DocumentoCTe MontarDocumentoCTe(Connection &c, int empresa, int numero, const OpcoesDocumentoCTe &o)
{
    LinhasConsulta t(c, kSqlCTe, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (t.vazio())
        throw ErroDocumentoCTe(QStringLiteral("CT-e %1 não encontrado na empresa %2.").arg(numero).arg(empresa));
    const int ambiente = AmbienteCTe(t.s("CTE_AMBIENTE"));
    const bool homologacao = ambiente != 1;
    const Parte emitente = lerParte(c, t.i("EMITENTE"), QStringLiteral("emitente"));
    const Parte remetente = lerParte(c, t.i("REMETENTE"), QStringLiteral("remetente"));
    const Parte tomador = lerParte(c, t.i("TOMADOR"), QStringLiteral("tomador"));
    const Parte destinatario = lerParte(c, t.i("DESTINATARIO"), QStringLiteral("destinatário"));
    const Cidade inicio = lerCidade(c, t.i("CIDADE_ORIGEM"), QStringLiteral("de origem"));
    const Cidade fim = lerCidade(c, t.i("CIDADE_DESTINO"), QStringLiteral("de destino"));
    // Checked before the key is made, since the issuer's CNPJ goes into it; an issuer registered
    // with only a CPF stops here.
    if (emitente.dados.CNPJ.size() != 14)
        throw ErroDocumentoCTe(QStringLiteral("O emitente do CT-e deve ter CNPJ: o CT-e não pode ser gerado."));
    const QDateTime agora = o.agora.isValid() ? o.agora : QDateTime::currentDateTime();
    const QDate emissao = t.data("EMISSAO").isValid() ? t.data("EMISSAO") : agora.date();

    DocumentoCTe r;
    try {
        // A null STATUS is passed on as no value, which keeps a CT-e never given a status apart
        // from one whose status is 0.
        std::optional<int> status;
        if (!dbvalue::isNull(t.v("STATUS")))
            status = t.i("STATUS");
        r.chave = ChaveAcessoDocumento(t.s("CHAVE"), status, emitente.dados.UF, emitente.dados.CNPJ, 57, emissao, 1,
                                       t.i("CTE"), o.sortear);
    } catch (const ErroChaveNFe &e) {
        throw ErroDocumentoCTe(e.mensagem());
    }

    try {
        // One of these two calls must come before the first group; without a folder the document
        // is built in memory only.
        if (o.pasta.isEmpty())
            cte::TCTe::Cabecalho(r.chave);
        else
            cte::TCTe::CriarXML(o.pasta, r.chave);

        cte::TIDENTIFICACAO ide;
        // The state, the numeric code and the check digit are cut from the key so that they cannot
        // disagree with it. In the 44-digit key, 2 + 4 + 14 + 2 + 3 + 9 + 1 = 35 digits come
        // before the 8-digit code, hence the offset 35.
        ide.cUF = r.chave.left(2);
        ide.cCT = r.chave.mid(35, 8);
        ide.CFOP = t.inteiro("CFOP");
        ide.natOp = texto(t.s("NATUREZA"));
        ide.mod = QStringLiteral("57");
        ide.serie = QStringLiteral("1");
        ide.nCT = t.inteiro("CTE");
        // the workstation's moment as the issuer's state tells its time
        ide.dhEmi = DataHoraNFe(emitente.dados.UF, emissao, agora.toTimeZone(ZonaDaUF(emitente.dados.UF)).time());
        ide.tpImp = QStringLiteral("1");
        ide.tpEmis = QStringLiteral("1");
        ide.cDV = r.chave.right(1);
        ide.tpAmb = QString::number(ambiente);
        ide.tpCTe = QString::number(t.i("TIPOCTE"));
        ide.procEmi = QStringLiteral("0");
        ide.verProc = QStringLiteral("1.2a");
        ide.cMunEnv = emitente.dados.cMun;
        ide.xMunEnv = emitente.dados.xMun;
        ide.UFEnv = emitente.dados.UF;
        // Two digits with a leading zero, and at least 1: 0 and 1 both give "01", 6 gives "06".
        ide.modal = QStringLiteral("%1").arg(std::max(1, t.i("MODALIDADE")), 2, 10, QLatin1Char('0')).left(2);
        ide.tpServ = QString::number(t.i("TIPOSERVICO")).left(1);
        ide.cMunIni = inicio.ibge;
        ide.xMunIni = inicio.nome;
        ide.UFIni = inicio.uf;
        ide.cMunFim = fim.ibge;
        ide.xMunFim = fim.nome;
        ide.UFFim = fim.uf;
        ide.retira = QStringLiteral("0");
        // Values outside the range are pulled to its ends: -1 becomes 0 and 7 becomes 4.
        const int toma = std::clamp(t.i("TIPO_TOMADOR"), 0, 4);
        ide.toma = QString::number(toma);
        // The party that decides the registration indicator: 0 takes the sender, 3 the recipient,
        // and 1, 2 and 4 the row's TOMADOR.
        const Parte &quemToma = toma == 0 ? remetente : toma == 3 ? destinatario : tomador;
        ide.indIEToma = quemToma.dados.IE == QLatin1String("ISENTO") ? QStringLiteral("2")
                        : quemToma.dados.IE.isEmpty()                 ? QStringLiteral("9")
                                                                      : QStringLiteral("1");
        // Only type 4 carries the taker's own data in this group; for the others the code in
        // `toma` is enough.
        if (toma == 4) {
            ide.tomador = tomador.dados;
            if (homologacao)
                ide.tomador.xNome = cte::TextoHomologacao;
        }
        ide.Gerar();

        cte::TSEGURO seguro;
        seguro.respSeg = QStringLiteral("5");
        seguro.nApol = t.t("CTE_APOLICE");
        seguro.Gerar();

        cte::TEMITENTE emissor;
        emissor.CNPJ = emitente.dados.CNPJ;
        // The exemption word is not sent for the issuer: its registration goes out empty instead.
        emissor.IE = emitente.dados.IE == QLatin1String("ISENTO") ? QString() : emitente.dados.IE;
        emissor.xNome = homologacao ? cte::TextoHomologacao : emitente.dados.xNome;
        emissor.xFant = emitente.dados.xFant;
        emissor.xLgr = emitente.dados.xLgr;
        emissor.nro = emitente.dados.nro;
        emissor.xBairro = emitente.dados.xBairro;
        emissor.cMun = emitente.dados.cMun;
        emissor.xMun = emitente.dados.xMun;
        emissor.CEP = emitente.dados.CEP;
        emissor.UF = emitente.dados.UF;
        emissor.fone = emitente.dados.fone;
        // A regime that starts with "01" gives 1; every other one, an empty one included, gives 3.
        emissor.CRT = t.t("ENQUADRAMENTO").startsWith(QLatin1String("01")) ? QStringLiteral("1") : QStringLiteral("3");
        emissor.Gerar();

        cte::TREMETENTE rem;
        rem.parte = remetente.dados;
        // In the test environment the name is replaced in the group's copy only; `remetente` keeps
        // the registered one.
        if (homologacao)
            rem.parte.xNome = cte::TextoHomologacao;
        rem.Gerar();

        cte::TDESTINATARIO dest;
        dest.parte = destinatario.dados;
        // the recipient's phone as its digits
        dest.parte.fone = SomenteNumeros(destinatario.foneBruto);
        // Fewer than six digits is not sent as a phone: "12345" is dropped, "123456" stays.
        if (dest.parte.fone.size() < 6)
            dest.parte.fone.clear();
        if (homologacao)
            dest.parte.xNome = cte::TextoHomologacao;
        dest.Gerar();
        // The service values are set on the same object once the recipient is written, and
        // GerarPrestacao writes them as the next group.
        dest.vTPrest = t.d("TOTAL");
        dest.vRec = t.d("TOTAL");
        dest.GerarPrestacao();

        cte::TIMPOSTO imposto;
        imposto.vBC = t.d("BC_ICMS");
        // Only a null rate falls back to 17; a stored 0 stays 0.
        imposto.pICMS = dbvalue::isNull(t.v("ALIQUOTA_ICMS")) ? 17.0 : t.d("ALIQUOTA_ICMS");
        imposto.vICMS = t.d("ICMS");
        imposto.Gerar();

        // Cargo, documents and modal are written between this call and FecharNormal, so a group
        // moved past either one would land outside that section.
        cte::TCTe::AbrirNormal();
        cte::TINFORMACAO carga;
        carga.vCarga = t.d("TOTAL");
        carga.proPred = texto(t.s("PRODUTO"));
        carga.cUnid = QStringLiteral("01");
        carga.tpMed = QStringLiteral("QUILOS");
        // the weight charged: the calculated one, else the real one
        carga.qCarga = t.d("PESO_CALCULADO") > 0 ? t.d("PESO_CALCULADO") : t.d("PESO_REAL");
        carga.Gerar();
        LinhasConsulta docs(c, kSqlDocumentos, {{"EMPRESA", empresa}, {"NUMERO", numero}});
        // With no documents the list is not opened at all, which avoids an empty group.
        if (!docs.vazio()) {
            cte::TCTe::AbrirDocumentos();
            for (int i = 0; i < docs.count(); ++i) {
                docs.linha(i);
                cte::TDOCUMENTO d;
                d.chave = SomenteNumeros(docs.s("CHAVE"));
                // The expected date belongs to the CT-e row, so each document of the list carries
                // the same one.
                d.dPrev = t.data("PREVISAO");
                d.Gerar();
            }
            cte::TCTe::FecharDocumentos();
        }
        cte::TMODAL modal;
        modal.RNTRC = SomenteNumeros(t.s("CTE_RNTRC"));
        modal.Gerar();
        cte::TCTe::FecharNormal();
        cte::TCTe::ResponsavelTecnico(deImplantacao("CTE/RESP_TEC_CNPJ"), deImplantacao("CTE/RESP_TEC_CONTATO"),
                                 deImplantacao("CTE/RESP_TEC_EMAIL"), deImplantacao("CTE/RESP_TEC_FONE"));

        QString qr;
        const QString base = enderecoQRCode(t.s("CTE_QRCODE"), emitente.dados.UF, ambiente, o.tabelaEnderecos);
        // With an address the text is address?chCTe=key&tpAmb=2 in the test environment; without
        // one `qr` stays empty and Fechar receives it so.
        if (!base.isEmpty())
            qr = base + QStringLiteral("?chCTe=") + r.chave + QStringLiteral("&tpAmb=") + QString::number(ambiente);
        cte::TCTe::Fechar(qr);
    } catch (const ErroArquivoCTe &e) {
        throw ErroDocumentoCTe(e.mensagem());
    }
    // The text and the file name are taken after Fechar, when the document is complete.
    r.xml = cte::TCTe::Documento();
    r.arquivo = cte::TCTe::Arquivo();
    return r;
}

DocumentoCTe GerarXMLCTe(Connection &c, int empresa, int numero, const OpcoesDocumentoCTe &o)
{
    // The whole block runs again on a conflict, so the lock, the status check and the assembly are
    // all redone on fresh data and nothing from a failed attempt is reused.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // the row taken first: a send of another workstation waits for this
        Query trava(&c);
        // Setting CHAVE to itself changes no data but takes the row's lock, and the count of one
        // row proves that the CT-e exists.
        trava.setSQL(QStringLiteral("UPDATE CTE SET CHAVE = CHAVE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        trava.setParam(QStringLiteral("EMPRESA"), empresa);
        trava.setParam(QStringLiteral("NUMERO"), numero);
        if (trava.ExecSQL() != 1)
            throw ErroDocumentoCTe(QStringLiteral("CT-e %1 não encontrado na empresa %2.").arg(numero).arg(empresa));
        // Read only after the lock is held, so another workstation cannot change the status
        // between this check and the write below.
        Query estado(&c);
        estado.setSQL(QStringLiteral("SELECT STATUS FROM CTE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        estado.setParam(QStringLiteral("EMPRESA"), empresa);
        estado.setParam(QStringLiteral("NUMERO"), numero);
        estado.Open();
        const QVariant status = estado.value(QStringLiteral("STATUS"));
        // A null status passes as not yet sent; a status that fixes the key ends the block before
        // anything is assembled or stored.
        if (!dbvalue::isNull(status) && ChaveNFeFixada(dbvalue::toInt(status)))
            throw ErroDocumentoCTe(QStringLiteral("O CT-e %1 já foi enviado (situação %2): o documento gravado é "
                                                  "mantido.")
                                       .arg(numero)
                                       .arg(dbvalue::toInt(status)));
        // Uses the same connection, so its reads run inside this transaction and under the row's
        // lock.
        DocumentoCTe d = MontarDocumentoCTe(c, empresa, numero, o);
        Query grava(&c);
        // The key and the text are stored by one statement, so the row never holds a key that
        // belongs to another text.
        grava.setSQL(QStringLiteral("UPDATE CTE SET CHAVE = :CHAVE, XML = :XML WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        grava.setParam(QStringLiteral("CHAVE"), d.chave);
        grava.setParam(QStringLiteral("XML"), QString::fromUtf8(d.xml));
        grava.setParam(QStringLiteral("EMPRESA"), empresa);
        grava.setParam(QStringLiteral("NUMERO"), numero);
        grava.ExecSQL();
        // Any exception before this point leaves the block without a commit, so the caller gets
        // the document only once the row has been saved.
        tx.commit();
        return d;
    });
}
