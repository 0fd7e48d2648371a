// The CT-e writer: the unsigned document of the published CT-e layout 4.00
// (model 57, normal CT-e, road modal), written group by group from one data
// object each, in the layout's order:
//
//     TCTe::CriarXML(pasta, chave);            // or Cabecalho(chave) in memory
//     ide.Gerar(); [seguro.Gerar();] emit.Gerar(); rem.Gerar(); dest.Gerar();
//     dest.GerarPrestacao(); imposto.Gerar();
//     TCTe::AbrirNormal(); carga.Gerar();
//     TCTe::AbrirDocumentos(); doc.Gerar() per document; TCTe::FecharDocumentos();
//     modal.Gerar(); TCTe::FecharNormal();
//     [TCTe::ResponsavelTecnico(...)]; TCTe::Fechar(qrCode);
//
// The text goes through libxml2: every value is escaped, the file is UTF-8
// without byte-order mark and no blank stands between the tags. Optional
// elements are left out when empty (the layout refuses an empty element).
// One document at a time per thread. A file that cannot be written throws
// ErroArquivoCTe.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QDate>
#include <QString>

#include <stdexcept>

class ErroArquivoCTe : public std::runtime_error
{
public:
    explicit ErroArquivoCTe(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

namespace cte {
inline const char *const NamespaceCTe = "http://www.portalfiscal.inf.br/cte";
inline const char *const VersaoLayout = "4.00";
// the parties' names in homologation
inline const QString TextoHomologacao =
    QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// the file of the unsigned document: <key>-Cte.xml
QString NomeArquivo(const QString &chave);
} // namespace cte

// The document classes keep the component's names; they live in cte so
// that they never meet the NF-e writer's classes of the same names.
namespace cte {

class TCTe
{
public:
    // The 44-digit key (without "CTe"): state code, YYMM, CNPJ, model,
    // series, number, emission type, numeric code and the check digit of
    // DigitoChaveNFe. A field that does not fit throws ErroChaveNFe.
    static QString GerarChaveAcesso(const QString &uf, const QString &cnpj, const QDate &emissao,
                                    const QString &modelo, const QString &serie, long long numero, int tipoEmissao,
                                    int codigoNumerico);

    // Pasta + "/" + key + "-Cte.xml" removed and created empty, then the
    // header (Cabecalho). Pasta empty: the document is kept in memory only.
    static void CriarXML(const QString &Pasta, const QString &Chave);
    // the declaration, the CTe root and the infCte start tag
    static void Cabecalho(const QString &Chave);
    static void AbrirNormal();
    static void FecharNormal();
    static void AbrirDocumentos();
    static void FecharDocumentos();
    // the technical contact of the issuing software (left out when the CNPJ is empty)
    static void ResponsavelTecnico(const QString &cnpj, const QString &contato, const QString &email,
                                   const QString &fone);
    // closes infCte, writes infCTeSupl with the QR text (none when empty),
    // closes CTe and writes the file
    static void Fechar(const QString &qrCode = {});

    // the last document closed, as written to its file, and its path
    static QByteArray Documento();
    static QString Arquivo();
};

// an address and the documents of a party (toma4, rem, dest)
struct ParteCTe {
    QString CNPJ, CPF, IE, xNome, xFant, fone, xLgr, nro, xCpl, xBairro, cMun, xMun, CEP, UF, cPais, xPais;
};

class TIDENTIFICACAO : public TCTe
{
public:
    QString cUF, cCT, CFOP, natOp, mod, serie, nCT, dhEmi, tpImp, tpEmis, cDV, tpAmb, tpCTe, procEmi, verProc,
        cMunEnv, xMunEnv, UFEnv, modal, tpServ, cMunIni, xMunIni, UFIni, cMunFim, xMunFim, UFFim, retira, toma;
    // the taker's state registration: 1 taxpayer, 2 exempt, 9 none
    QString indIEToma;
    // the taker when toma is "4" (toma4)
    ParteCTe tomador;
    void Gerar();
};

class TEMITENTE : public TCTe
{
public:
    QString CNPJ, IE, xNome, xFant, xLgr, nro, xBairro, cMun, xMun, CEP, UF, fone, CRT;
    void Gerar();
};

class TREMETENTE : public TCTe
{
public:
    ParteCTe parte;
    void Gerar();
};

class TDESTINATARIO : public TCTe
{
public:
    ParteCTe parte;
    double vTPrest = 0, vRec = 0;
    void Gerar();
    // vPrest: vTPrest and vRec
    void GerarPrestacao();
};

class TIMPOSTO : public TCTe
{
public:
    double vBC = 0, pICMS = 0, vICMS = 0;
    void Gerar();
};

class TINFORMACAO : public TCTe
{
public:
    double vCarga = 0;
    QString proPred, cUnid, tpMed;
    double qCarga = 0;
    void Gerar();
};

class TMODAL : public TCTe
{
public:
    QString RNTRC;
    void Gerar();
};

class TDOCUMENTO : public TCTe
{
public:
    QString chave;
    QDate dPrev;
    void Gerar();
};

// The insurance: the layout 4.00 has no group of its own for it, so the
// responsible party and the policy go as the contributor's observations of
// compl (written right after ide; nothing without a policy).
class TSEGURO : public TCTe
{
public:
    QString respSeg, nApol;
    void Gerar();
};

} // namespace cte

// layout numbers: `casas` decimals, a point, half away from zero
namespace cte {
QString Numero(double valor, int casas = 2);
}
#pragma GCC visibility pop
