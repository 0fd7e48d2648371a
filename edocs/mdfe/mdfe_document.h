// The MDF-e (model 58, layout 3.00, road modal) of a manifest: its data
// groups, the access key and the document itself, written through libxml2
// (every value escaped) in the order the layout fixes. Pure: no database,
// no widgets; the assembly from the manifest's tables is mdfe_assembly.h.
//
// What the groups carry follows the manifest's columns; what the layout
// leaves optional and the manifest does not hold is not written: an empty
// RNTRC or CIOT gives no such element, no INFFISCO and no INFCPL give no
// infAdic, a zero qCTe or qNFe is not written.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr const char *kNamespaceMDFe = "http://www.portalfiscal.inf.br/mdfe";
inline constexpr const char *kVersaoMDFe = "3.00";

struct TIdentificacao {
    QString cUF, tpAmb, tpEmit = QStringLiteral("2"), mod = QStringLiteral("58"), serie, nMDF, cMDF, cDV,
                       modal = QStringLiteral("1"), dhEmi, tpEmis = QStringLiteral("1"), procEmi = QStringLiteral("0"),
                       verProc, UFIni, UFFim;
};

struct TEmitente {
    QString CNPJ, IE, xNome, xFant, xLgr, nro, xCpl, xBairro, cMun, xMun, CEP, UF, fone, email;
};

struct TCarrega {
    QString cMunCarrega, xMunCarrega;
};

struct TPercurso {
    QString UFPer;
};

struct TModal {
    QString RNTRC;   // digits; empty: not written
    QString CIOT;    // digits; empty: not written
    QString CNPJCIOT; // who took the CIOT (the issuer)
    QString cInt, placa;
    Decimal tara, capKG;
    QString xNome, CPF; // the driver
    QString tpRod = QStringLiteral("06"), tpCar = QStringLiteral("03"), UF;
    QString codAgPorto;   // empty: not written
};

struct TinfDocCTe {
    QString chCTe;
};

// one unloading city with the keys unloaded there (CT-e first, as the
// layout orders them)
struct TDescarga {
    QString cidade; // the city register's code, what groups the rows
    QString cMunDescarga, xMunDescarga;
    QStringList chCTe;
    QStringList chNFe;
};

struct Ttot {
    int qCTe = 0, qNFe = 0;
    Decimal vCarga;
    QString cUnid = QStringLiteral("01");
    Decimal qCarga;
};

struct TinfAdic {
    QString infAdFisco, infCpl;
};

// the technical contact of the software (infRespTec): written when CNPJ is given
struct TRespTec {
    QString CNPJ, xContato, email, fone;
};

struct DadosMDFe {
    QString chave;
    TIdentificacao ide;
    QList<TCarrega> carrega;
    QList<TPercurso> percurso;
    TEmitente emitente;
    TModal modal;
    QList<TDescarga> descarga;
    Ttot tot;
    TinfAdic adic;
    TRespTec respTec;
    QString qrCode; // infMDFeSupl/qrCodMDFe; empty: no supplementary group
};

class TMDFe
{
public:
    // The 44-digit key: the state's letters, the CNPJ (its mask allowed),
    // the issue date, model and series (texts), the number, the emission
    // type and the 8-digit numeric code. A field that does not fit throws
    // ErroChaveNFe (core/utils/nfe_key.h).
    static QString GerarChaveAcesso(const QString &uf, const QString &cnpj, const QDate &emissao, const QString &modelo,
                                    const QString &serie, int numero, int tipoEmissao, int codigoNumerico);

    // the unsigned document (UTF-8, with its declaration)
    static QByteArray Gerar(const DadosMDFe &d);
};

// An amount of the layout: rounded half even to `casas` places, "." as separator
QString ValorMDFe(const Decimal &v, int casas);

// The unloading groups of a manifest: the NF-e unloading rows (city code,
// key; read ordered by city) walked once, each run of one city a group, and
// each CT-e key under its destination city (a group of its own when no NF-e
// is unloaded there). `nomes` gives each city code's IBGE code and name.
struct LinhaDescarga {
    QString cidade, cMun, xMun, chave;
};
QList<TDescarga> AgruparDescargas(const QList<LinhaDescarga> &nfe, const QList<LinhaDescarga> &cte);

// The manifest's totals from its NF-e rows (TOTAL, PESO): the cargo value,
// each rounded half even to 2 places and the sum again, and the weight to 3.
struct TotaisMDFe {
    Decimal vCarga, qCarga;
};
TotaisMDFe SomarCarga(const QList<Decimal> &totais, const QList<Decimal> &pesos);

// The QR text of a manifest (version 3.00): the address with the key and
// the environment
QString QRCodeMDFe(const QString &endereco, const QString &chave, const QString &tpAmb);
// the national portal's address of the QR code for the environment
QString EnderecoQRCodeMDFe(int ambiente);
#pragma GCC visibility pop
