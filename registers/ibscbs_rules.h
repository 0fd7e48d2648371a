// The IBS and CBS of an NF-e (model 55) or NFC-e (model 65) item and of the
// document's totals, and the tax set's codes that give them:
// - the official tables (situation codes, tax classifications, presumed
//   credits), each code by the edition of the table in force at the
//   document's date, and the rates of the register by date;
// - an item's checks against them before anything is sent (the code exists,
//   the classification fits its situation code, is in force and allowed in
//   the model, the rates are the year's, the presumed credit is of a group
//   the code has), each message naming the item;
// - the item's amounts: the base is the operation's value (products,
//   freight, insurance, other costs; a service's value) less the
//   unconditional discount and the ICMS, the destination state's ICMS share,
//   PIS, COFINS and a service's ISS (IPI is left out of it); each amount is base times rate over 100 with the money
//   rounding, a reduction turns the rate into the effective one (4 places),
//   a deferral takes its part of the amount off it, and the presumed credit
//   comes off the IBS only where its code says so;
// - the totals, each the sum of its items' amounts.
// The document's total (vNF) does not change with these taxes in 2026.
// Tables and values only: no XML; the database only in Ler and in the
// look-up of the items' tax sets (EntradasDoDocumento).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

class Connection;

namespace ibscbs {

struct SituacaoTributaria {
    QString cst, descricao;
    QDate atualizacao;
    bool gIBSCBS = false, gMono = false, gRed = false, gDif = false, gTransfCred = false, gCredPresIBSZFM = false,
         gAjusteCompet = false;
};

struct Classificacao {
    QString codigo, cst, nome;
    QDate atualizacao, inicio, fim;
    Decimal pRedIBS, pRedCBS;
    bool tribRegular = false, credPresOper = false, estorno = false, mono = false, nfe = false, nfce = false;
};

struct CreditoPresumido {
    QString codigo, descricao;
    QDate atualizacao;
    bool deduz = false, gIBS = false, gCBS = false;
};

struct Aliquotas {
    QDate vigencia;
    Decimal ibsUF, ibsMun, cbs;
};

// the editions of the tables and the rates, read once for many documents
class Tabelas
{
public:
    // every row of the tables and of the rates' register
    static Tabelas Ler(Connection &c);
    // the rates' register alone; the code tables later, when a document
    // takes the groups (LerCodigos)
    static Tabelas LerAliquotas(Connection &c);
    // the code tables of the database; the lists the program carries while
    // the database has none loaded yet (a database updated before its
    // reference tables were loaded again)
    void LerCodigos(Connection &c);
    // the code tables from the lists the program carries
    void AdicionarListasDoPrograma();

    // rows by their column names (the tables' own)
    void AdicionarSituacao(const QVariantMap &linha);
    void AdicionarClassificacao(const QVariantMap &linha);
    void AdicionarCredito(const QVariantMap &linha);
    void AdicionarAliquotas(const Aliquotas &a);

    // the edition in force at `data`: the latest one published by then, or
    // the first one when none was yet (a later table is the best known)
    const SituacaoTributaria *Situacao(const QString &cst, const QDate &data) const;
    const Classificacao *ClassificacaoDe(const QString &codigo, const QDate &data) const;
    const CreditoPresumido *Credito(const QString &codigo, const QDate &data) const;
    // the rates of the latest date not after `data`
    std::optional<Aliquotas> AliquotasEm(const QDate &data) const;
    bool vazia() const { return situacoes_.empty(); }

private:
    std::vector<SituacaoTributaria> situacoes_;
    std::vector<Classificacao> classificacoes_;
    std::vector<CreditoPresumido> creditos_;
    std::vector<Aliquotas> aliquotas_;
};

// what makes an item's base (each already the item's share)
struct ComponentesBase {
    Decimal vProd, vFrete, vSeg, vOutro, vII, vDesc, vICMS, vICMSUFDest, vFCP, vFCPUFDest, vPIS, vCOFINS;
    Decimal vISSQN; // a service item's ISS
};
Decimal BaseDoItem(const ComponentesBase &c);

// an item as its tax set (and its product) gives it
struct EntradaItem {
    int nItem = 0;
    QString produto;           // named in the messages
    bool servico = false;      // `produto` is the code of a service
    QString cst, cClassTrib;
    Decimal pDif;              // the deferral's percentage (CST 510, 515)
    QString cCredPres;         // the presumed credit's code, empty: none
    Decimal pCredPresIBS, pCredPresCBS;
    Decimal vBC;
};

enum class Grupo { Nenhum, IBSCBS, Mono, TransfCred, AjusteCompet };

// one of the IBS UF, IBS municipal and CBS subgroups
struct Parcela {
    Decimal p;                 // the year's rate (0 under tributação regular)
    Decimal pRedAliq, pAliqEfet;
    Decimal vDif, vAmount;     // vAmount: vIBSUF, vIBSMun or vCBS
};

struct ValoresItem {
    int nItem = 0;
    QString cst, cClassTrib;
    Grupo grupo = Grupo::Nenhum;
    Decimal vBC;
    bool red = false, dif = false;
    Decimal pDif;
    Parcela uf, mun, cbs;
    Decimal vIBS;              // vIBSUF + vIBSMun (less the presumed credit where it is deducted)
    // tributação regular (CST 550 and the like): the rates that would apply
    bool tribRegular = false;
    QString cstReg, cClassTribReg;
    Decimal pRegUF, vRegUF, pRegMun, vRegMun, pRegCBS, vRegCBS;
    // crédito presumido of the operation
    bool credPres = false;
    QString cCredPres;
    Decimal vBCCredPres;
    bool gIBSCredPres = false, gCBSCredPres = false;
    Decimal pCredPresIBS, vCredPresIBS, pCredPresCBS, vCredPresCBS;
    // transfer of credit (CST 800) and adjustment (CST 811): the amounts the
    // item moves, out of the totals
    Decimal vIBSMovido, vCBSMovido;
    QString competApur;        // yyyy-MM
};

struct Totais {
    Decimal vBC;
    Decimal vDifUF, vIBSUF, vDifMun, vIBSMun, vIBS, vCredPresIBS;
    Decimal vDifCBS, vCBS, vCredPresCBS;
    // the IBS and CBS subgroups are written when they carry an amount
    bool comIBS() const;
    bool comCBS() const;
};

// the messages of an item that cannot be written (empty: it can), with the
// model "55" or "65" and the document's date
QStringList ConferirItem(const EntradaItem &e, const Tabelas &t, const QString &modelo, const QDate &emissao,
                         bool comAliquotas = true);
// the codes of a tax set as its register saves them (EntradaItem without
// item: nItem 0): what ConferirItem refuses for both models, the rates left
// out (they are the document's date's)
QStringList ConferirConjunto(const EntradaItem &e, const Tabelas &t, const QDate &data);
// a product's own classification: one of the official table, in force at
// `data` and allowed on the NF-e or the NFC-e; empty when it is (or none is
// given). Whether it fits the CST is seen against each tax set on the document.
QString ConferirClassificacaoProduto(const QString &codigo, const Tabelas &t, const QDate &data);
// the amounts of an item that ConferirItem passed
ValoresItem CalcularItem(const EntradaItem &e, const Tabelas &t, const QDate &emissao);
Totais Somar(const std::vector<ValoresItem> &itens);
// the totals that are not the sum of their items, one message each
QStringList ConferirTotais(const std::vector<ValoresItem> &itens, const Totais &totais);

// Whether a company's document of `emissao` carries the groups: a company
// of the regime normal (CRT 3), or a Simples Nacional one whose setting
// turns them on, from the register's first rates on.
bool DocumentoComIbsCbs(bool regimeNormal, bool simplesComIbsCbs, const Tabelas &t, const QDate &emissao);

// one item of a document, as the tax set is found for it
struct ItemDocumento {
    int nItem = 0;
    QString produto;
    int grupoTributacao = 0;
    QString cClassTribProduto; // the product's own, where the set leaves it
    bool servico = false;      // a service item of a conjugated NF-e: `produto` is the service's code
};

struct EntradasDocumento {
    std::vector<EntradaItem> itens; // without their base yet
    QStringList recusas;            // what keeps the document from being built
};

// The items' entries from the tax sets of (empresa, transacao, the item's
// group, origem, destino), each checked against the tables; a set that is
// missing or lacks its situation code and classification is refused naming
// the set and the register where it is kept.
EntradasDocumento EntradasDoDocumento(Connection &c, int empresa, int transacao, const QString &origem,
                                      const QString &destino, const std::vector<ItemDocumento> &itens, const Tabelas &t,
                                      const QString &modelo, const QDate &emissao);

} // namespace ibscbs
#pragma GCC visibility pop
