#include "cte_document.h"

#include "core/utils/nfe_key.h"
#include "edocs/component/document_writer.h"

#include <QDir>

#include <libxml/xmlwriter.h>

namespace {

[[noreturn]] void recusarCTe(const QString &mensagem) { throw ErroArquivoCTe(mensagem); }

const ModeloDocumentoXML ModeloCTe{"CT-e", "do CT-e", "CTe", cte::NamespaceCTe, "infCte", recusarCTe};

// the document this thread is writing
thread_local EscritaDocumentoXML escrita(ModeloCTe);

void abrir(const char *nome) { escrita.abrir(nome); }
void fechar() { escrita.fechar(); }
void atributo(const char *nome, const QString &valor) { escrita.atributo(nome, valor); }

QString limpo(const QString &s, int n = -1)
{
    QString t = s.simplified();
    if (n >= 0 && t.size() > n)
        t = t.left(n).trimmed();
    return t;
}

void texto(const char *nome, const QString &valor) { escrita.elemento(nome, valor.toUtf8()); }
void textoSe(const char *nome, const QString &valor)
{
    if (!valor.trimmed().isEmpty())
        texto(nome, valor.trimmed());
}

// the documents of a party: the CNPJ, or the CPF of a person; the state
// registration only when there is one
void documentos(const cte::ParteCTe &p, bool ie = true)
{
    if (!p.CNPJ.trimmed().isEmpty() || p.CPF.trimmed().isEmpty())
        texto("CNPJ", p.CNPJ.trimmed());
    else
        texto("CPF", p.CPF.trimmed());
    if (ie)
        textoSe("IE", p.IE);
}

void endereco(const char *grupo, const cte::ParteCTe &p, bool pais)
{
    abrir(grupo);
    texto("xLgr", limpo(p.xLgr, 255));
    texto("nro", limpo(p.nro).isEmpty() ? QStringLiteral("S/N") : limpo(p.nro, 60));
    textoSe("xCpl", limpo(p.xCpl, 60));
    texto("xBairro", limpo(p.xBairro, 60));
    texto("cMun", p.cMun.trimmed());
    texto("xMun", limpo(p.xMun, 60));
    textoSe("CEP", p.CEP);
    texto("UF", p.UF.trimmed());
    if (pais) {
        textoSe("cPais", p.cPais);
        textoSe("xPais", limpo(p.xPais, 60));
    }
    fechar();
}

} // namespace

QString cte::NomeArquivo(const QString &chave) { return chave + QStringLiteral("-Cte.xml"); }

QString cte::Numero(double valor, int casas) { return NumeroDocumentoXML(valor, casas); }

QString cte::TCTe::GerarChaveAcesso(const QString &uf, const QString &cnpj, const QDate &emissao, const QString &modelo,
                               const QString &serie, long long numero, int tipoEmissao, int codigoNumerico)
{
    if (numero < 0 || numero > 999999999)
        throw ErroChaveNFe(QStringLiteral("Não foi possível gerar a chave de acesso: o número (%1) não cabe em 9 "
                                          "dígito(s).")
                               .arg(numero));
    return GerarChaveNFe(uf.trimmed().toInt(), cnpj, modelo.trimmed().toInt(), emissao, serie.trimmed().toInt(),
                         int(numero), tipoEmissao, codigoNumerico)
        .mid(3);
}

void cte::TCTe::CriarXML(const QString &Pasta, const QString &Chave)
{
    if (!Pasta.isEmpty())
        QDir().mkpath(Pasta);
    escrita.criar(Pasta.isEmpty() ? QString() : QDir(Pasta).filePath(cte::NomeArquivo(Chave)));
    Cabecalho(Chave);
}

void cte::TCTe::Cabecalho(const QString &Chave)
{
    escrita.abrirDocumento({{"versao", QString::fromLatin1(cte::VersaoLayout)}, {"Id", QStringLiteral("CTe") + Chave}});
}

void cte::TCTe::AbrirNormal() { abrir("infCTeNorm"); }
void cte::TCTe::FecharNormal() { fechar(); }
void cte::TCTe::AbrirDocumentos() { abrir("infDoc"); }
void cte::TCTe::FecharDocumentos() { fechar(); }

void cte::TCTe::ResponsavelTecnico(const QString &cnpj, const QString &contato, const QString &email, const QString &fone)
{
    if (cnpj.trimmed().isEmpty())
        return;
    abrir("infRespTec");
    texto("CNPJ", cnpj.trimmed());
    texto("xContato", limpo(contato, 60));
    texto("email", email.trimmed());
    texto("fone", fone.trimmed());
    fechar();
}

void cte::TCTe::Fechar(const QString &qrCode)
{
    escrita.escritor();
    fechar(); // infCte
    if (!qrCode.isEmpty()) {
        abrir("infCTeSupl");
        texto("qrCodCTe", qrCode);
        fechar();
    }
    escrita.concluir();
}

QByteArray cte::TCTe::Documento() { return escrita.documento(); }
QString cte::TCTe::Arquivo() { return escrita.caminho(); }

void cte::TIDENTIFICACAO::Gerar()
{
    abrir("ide");
    texto("cUF", cUF);
    texto("cCT", cCT);
    texto("CFOP", CFOP);
    texto("natOp", limpo(natOp, 60));
    texto("mod", mod);
    texto("serie", serie);
    texto("nCT", nCT);
    texto("dhEmi", dhEmi);
    texto("tpImp", tpImp);
    texto("tpEmis", tpEmis);
    texto("cDV", cDV);
    texto("tpAmb", tpAmb);
    texto("tpCTe", tpCTe);
    texto("procEmi", procEmi);
    texto("verProc", verProc);
    texto("cMunEnv", cMunEnv);
    texto("xMunEnv", limpo(xMunEnv, 60));
    texto("UFEnv", UFEnv);
    texto("modal", modal);
    texto("tpServ", tpServ);
    texto("cMunIni", cMunIni);
    texto("xMunIni", limpo(xMunIni, 60));
    texto("UFIni", UFIni);
    texto("cMunFim", cMunFim);
    texto("xMunFim", limpo(xMunFim, 60));
    texto("UFFim", UFFim);
    texto("retira", retira);
    texto("indIEToma", indIEToma);
    if (toma.trimmed() == QLatin1String("4")) {
        abrir("toma4");
        texto("toma", QStringLiteral("4"));
        documentos(tomador);
        texto("xNome", limpo(tomador.xNome, 60));
        textoSe("xFant", limpo(tomador.xFant, 60));
        textoSe("fone", tomador.fone);
        endereco("enderToma", tomador, true);
        fechar();
    } else {
        abrir("toma3");
        texto("toma", toma.trimmed());
        fechar();
    }
    fechar();
}

void cte::TSEGURO::Gerar()
{
    if (nApol.trimmed().isEmpty())
        return;
    abrir("compl");
    for (const auto &[campo, valor] : {std::pair{"respSeg", respSeg}, std::pair{"nApol", nApol}}) {
        if (valor.trimmed().isEmpty())
            continue;
        abrir("ObsCont");
        atributo("xCampo", QString::fromLatin1(campo));
        texto("xTexto", limpo(valor, 160));
        fechar();
    }
    fechar();
}

void cte::TEMITENTE::Gerar()
{
    abrir("emit");
    texto("CNPJ", CNPJ);
    textoSe("IE", IE);
    texto("xNome", limpo(xNome, 60));
    textoSe("xFant", limpo(xFant, 60));
    abrir("enderEmit");
    texto("xLgr", limpo(xLgr, 60));
    texto("nro", limpo(nro).isEmpty() ? QStringLiteral("S/N") : limpo(nro, 60));
    texto("xBairro", limpo(xBairro, 60));
    texto("cMun", cMun);
    texto("xMun", limpo(xMun, 60));
    textoSe("CEP", CEP);
    texto("UF", UF);
    textoSe("fone", fone);
    fechar();
    texto("CRT", CRT);
    fechar();
}

void cte::TREMETENTE::Gerar()
{
    abrir("rem");
    documentos(parte);
    texto("xNome", limpo(parte.xNome, 60));
    textoSe("xFant", limpo(parte.xFant, 60));
    textoSe("fone", parte.fone);
    endereco("enderReme", parte, true);
    fechar();
}

void cte::TDESTINATARIO::Gerar()
{
    abrir("dest");
    documentos(parte);
    texto("xNome", limpo(parte.xNome, 60));
    textoSe("fone", parte.fone);
    endereco("enderDest", parte, true);
    fechar();
}

void cte::TDESTINATARIO::GerarPrestacao()
{
    abrir("vPrest");
    texto("vTPrest", cte::Numero(vTPrest));
    texto("vRec", cte::Numero(vRec));
    fechar();
}

void cte::TIMPOSTO::Gerar()
{
    abrir("imp");
    abrir("ICMS");
    abrir("ICMS00");
    texto("CST", QStringLiteral("00"));
    texto("vBC", cte::Numero(vBC));
    texto("pICMS", cte::Numero(pICMS));
    texto("vICMS", cte::Numero(vICMS));
    fechar();
    fechar();
    fechar();
}

void cte::TINFORMACAO::Gerar()
{
    abrir("infCarga");
    texto("vCarga", cte::Numero(vCarga));
    texto("proPred", limpo(proPred, 60));
    abrir("infQ");
    texto("cUnid", cUnid);
    texto("tpMed", limpo(tpMed, 20));
    texto("qCarga", cte::Numero(qCarga, 4));
    fechar();
    fechar();
}

void cte::TDOCUMENTO::Gerar()
{
    abrir("infNFe");
    texto("chave", chave.trimmed());
    if (dPrev.isValid())
        texto("dPrev", dPrev.toString(QStringLiteral("yyyy-MM-dd")));
    fechar();
}

void cte::TMODAL::Gerar()
{
    abrir("infModal");
    atributo("versaoModal", QString::fromLatin1(cte::VersaoLayout));
    escrita.verificar(xmlTextWriterStartElementNS(escrita.escritor(), nullptr, BAD_CAST "rodo", nullptr));
    texto("RNTRC", RNTRC.trimmed().isEmpty() ? QStringLiteral("ISENTO") : RNTRC.trimmed());
    fechar();
    fechar();
}
