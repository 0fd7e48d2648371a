#include "mdfe_document.h"

#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"


#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <memory>

namespace {

const xmlChar *X(const char *s) { return reinterpret_cast<const xmlChar *>(s); }

class Escritor
{
public:
    explicit Escritor(xmlNode *no) : no_(no) {}
    // an element with its text (escaped by libxml2)
    Escritor &e(const char *nome, const QString &valor)
    {
        const QByteArray v = valor.toUtf8();
        xmlNewTextChild(no_, nullptr, X(nome), X(v.constData()));
        return *this;
    }
    // the same only when there is a value
    Escritor &opc(const char *nome, const QString &valor)
    {
        if (!valor.trimmed().isEmpty())
            e(nome, valor.trimmed());
        return *this;
    }
    Escritor grupo(const char *nome) { return Escritor(xmlNewChild(no_, nullptr, X(nome), nullptr)); }
    Escritor &atributo(const char *nome, const QString &valor)
    {
        xmlNewProp(no_, X(nome), X(valor.toUtf8().constData()));
        return *this;
    }
    xmlNode *no() const { return no_; }

private:
    xmlNode *no_;
};

struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

} // namespace

QString ValorMDFe(const Decimal &v, int casas) { return v.roundHalfEven(casas).toString(casas, QLatin1Char('.')); }

QString TMDFe::GerarChaveAcesso(const QString &uf, const QString &cnpj, const QDate &emissao, const QString &modelo,
                                const QString &serie, int numero, int tipoEmissao, int codigoNumerico)
{
    bool okModelo = false, okSerie = false;
    const int mod = modelo.trimmed().toInt(&okModelo);
    const int ser = serie.trimmed().toInt(&okSerie);
    if (!okModelo)
        throw ErroChaveNFe(QStringLiteral("Modelo do documento inválido para a chave de acesso: \"%1\".").arg(modelo));
    if (!okSerie)
        throw ErroChaveNFe(QStringLiteral("Série inválida para a chave de acesso: \"%1\".").arg(serie));
    const QString codigo = CodigoUF(uf.trimmed().toUpper());
    if (codigo == QLatin1String("00"))
        throw ErroChaveNFe(QStringLiteral("UF do emitente inválida para a chave de acesso: \"%1\".").arg(uf));
    // the key without the "NFe" of the NF-e's Id
    return GerarChaveNFe(codigo.toInt(), cnpj, mod, emissao, ser, numero, tipoEmissao, codigoNumerico).mid(3);
}

QByteArray TMDFe::Gerar(const DadosMDFe &d)
{
    std::unique_ptr<xmlDoc, LiberaDoc> doc(xmlNewDoc(X("1.0")));
    xmlNode *raiz = xmlNewNode(nullptr, X("MDFe"));
    xmlDocSetRootElement(doc.get(), raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, X(kNamespaceMDFe), nullptr));
    Escritor mdfe(raiz);

    Escritor inf = mdfe.grupo("infMDFe");
    inf.atributo("versao", QString::fromLatin1(kVersaoMDFe)).atributo("Id", QStringLiteral("MDFe") + d.chave);

    const TIdentificacao &i = d.ide;
    Escritor ide = inf.grupo("ide");
    ide.e("cUF", i.cUF).e("tpAmb", i.tpAmb).e("tpEmit", i.tpEmit).e("mod", i.mod).e("serie", i.serie);
    ide.e("nMDF", i.nMDF).e("cMDF", i.cMDF).e("cDV", i.cDV).e("modal", i.modal).e("dhEmi", i.dhEmi);
    ide.e("tpEmis", i.tpEmis).e("procEmi", i.procEmi).e("verProc", i.verProc).e("UFIni", i.UFIni).e("UFFim", i.UFFim);
    for (const TCarrega &c : d.carrega)
        ide.grupo("infMunCarrega").e("cMunCarrega", c.cMunCarrega).e("xMunCarrega", c.xMunCarrega);
    for (const TPercurso &p : d.percurso)
        ide.grupo("infPercurso").e("UFPer", p.UFPer);

    const TEmitente &m = d.emitente;
    Escritor emitente = inf.grupo("emit");
    emitente.e("CNPJ", m.CNPJ).opc("IE", m.IE).e("xNome", m.xNome).opc("xFant", m.xFant);
    Escritor end = emitente.grupo("enderEmit");
    end.e("xLgr", m.xLgr).e("nro", m.nro).opc("xCpl", m.xCpl).e("xBairro", m.xBairro).e("cMun", m.cMun);
    end.e("xMun", m.xMun).opc("CEP", m.CEP).e("UF", m.UF).opc("fone", m.fone).opc("email", m.email);

    const TModal &r = d.modal;
    Escritor modal = inf.grupo("infModal");
    modal.atributo("versaoModal", QString::fromLatin1(kVersaoMDFe));
    Escritor rodo = modal.grupo("rodo");
    if (!r.RNTRC.isEmpty() || !r.CIOT.isEmpty()) {
        Escritor antt = rodo.grupo("infANTT");
        antt.opc("RNTRC", r.RNTRC);
        if (!r.CIOT.isEmpty())
            antt.grupo("infCIOT").e("CIOT", r.CIOT).e("CNPJ", r.CNPJCIOT);
    }
    Escritor veic = rodo.grupo("veicTracao");
    veic.opc("cInt", r.cInt).e("placa", r.placa).e("tara", ValorMDFe(r.tara, 0)).e("capKG", ValorMDFe(r.capKG, 0));
    veic.grupo("condutor").e("xNome", r.xNome).e("CPF", r.CPF);
    veic.e("tpRod", r.tpRod).e("tpCar", r.tpCar).opc("UF", r.UF);
    rodo.opc("codAgPorto", r.codAgPorto);

    Escritor docs = inf.grupo("infDoc");
    for (const TDescarga &g : d.descarga) {
        Escritor mun = docs.grupo("infMunDescarga");
        mun.e("cMunDescarga", g.cMunDescarga).e("xMunDescarga", g.xMunDescarga);
        for (const QString &ch : g.chCTe)
            mun.grupo("infCTe").e("chCTe", ch);
        for (const QString &ch : g.chNFe)
            mun.grupo("infNFe").e("chNFe", ch);
    }

    const Ttot &t = d.tot;
    Escritor tot = inf.grupo("tot");
    if (t.qCTe > 0)
        tot.e("qCTe", QString::number(t.qCTe));
    if (t.qNFe > 0)
        tot.e("qNFe", QString::number(t.qNFe));
    tot.e("vCarga", ValorMDFe(t.vCarga, 2)).e("cUnid", t.cUnid).e("qCarga", ValorMDFe(t.qCarga, 4));

    if (!d.adic.infAdFisco.trimmed().isEmpty() || !d.adic.infCpl.trimmed().isEmpty())
        inf.grupo("infAdic").opc("infAdFisco", d.adic.infAdFisco).opc("infCpl", d.adic.infCpl);

    if (!d.respTec.CNPJ.isEmpty())
        inf.grupo("infRespTec")
            .e("CNPJ", d.respTec.CNPJ)
            .e("xContato", d.respTec.xContato)
            .e("email", d.respTec.email)
            .opc("fone", d.respTec.fone);

    if (!d.qrCode.isEmpty())
        mdfe.grupo("infMDFeSupl").e("qrCodMDFe", d.qrCode);

    xmlChar *texto = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &texto, &tamanho, "UTF-8", 0);
    QByteArray r2(reinterpret_cast<const char *>(texto), tamanho);
    xmlFree(texto);
    return r2;
}

QList<TDescarga> AgruparDescargas(const QList<LinhaDescarga> &nfe, const QList<LinhaDescarga> &cte)
{
    QList<TDescarga> grupos;
    // the NF-e rows come ordered by city: each run of one city is a group
    for (const LinhaDescarga &l : nfe) {
        if (grupos.isEmpty() || grupos.last().cidade != l.cidade)
            grupos.append(TDescarga{l.cidade, l.cMun, l.xMun, {}, {}});
        grupos.last().chNFe << l.chave;
    }
    for (const LinhaDescarga &l : cte) {
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const TDescarga &g) { return g.cidade == l.cidade; });
        if (it == grupos.end()) {
            grupos.append(TDescarga{l.cidade, l.cMun, l.xMun, {}, {}});
            it = grupos.end() - 1;
        }
        it->chCTe << l.chave;
    }
    return grupos;
}

TotaisMDFe SomarCarga(const QList<Decimal> &totais, const QList<Decimal> &pesos)
{
    TotaisMDFe t;
    for (const Decimal &v : totais)
        t.vCarga = t.vCarga + v.roundHalfEven(2);
    for (const Decimal &p : pesos)
        t.qCarga = t.qCarga + p.roundHalfEven(3);
    t.vCarga = t.vCarga.roundHalfEven(2);
    t.qCarga = t.qCarga.roundHalfEven(3);
    return t;
}

QString EnderecoQRCodeMDFe(int) { return QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode"); }

QString QRCodeMDFe(const QString &endereco, const QString &chave, const QString &tpAmb)
{
    return endereco.trimmed() + QStringLiteral("?chMDFe=") + chave + QStringLiteral("&tpAmb=") + tpAmb;
}
