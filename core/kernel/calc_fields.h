#pragma once
#pragma GCC visibility push(default)

// Calculated fields of the shared datasets of the data modules.
//
// Each shared client dataset that carries calculated fields has one
// declaration: the fields (name, type, size), the handler that fills them
// for every record fetched or posted, and the names of the shared datasets
// that handler looks up. A look-up re-opens the looked-up dataset by key
// through its chain, so that dataset's own handler runs in turn; the
// declared look-ups form a graph that must have no cycle
// (CicloDeclarado), and at run time a look-up into a dataset whose handler
// is already running is refused (ConsultaRecusada) instead of recursing.
//
// A handler reads the record and the datasets it looked up, writes the
// record's calculated fields and working-context values, and nothing else:
// it never writes to the database and never opens a window (a notice goes
// through AvisoCalculo).
//
// Names are "<module>.<dataset>", as the program reaches them:
// "VIVudorov.PEDIDO", "DMFaturamento.TABELA", "DMEscrita.TRANSACAO".

#include "core/data/clientdataset.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

struct CampoCalculado {
    QString nome;
    FieldType tipo = FieldType::String;
    int tamanho = 0; // characters of a text
    int escala = 0;  // decimal places kept by a decimal (0: as computed)
};

// the four kinds the declarations use
CampoCalculado CampoTexto(const char *nome, int tamanho);
CampoCalculado CampoValor(const char *nome); // Decimal
CampoCalculado CampoInteiro(const char *nome);
CampoCalculado CampoData(const char *nome);

using CalculoHandler = std::function<void(ClientDataSet &)>;

struct DeclaracaoCalculo {
    QString nome;                        // "VIVudorov.PEDIDO"
    std::vector<CampoCalculado> campos;  // declared on the dataset before it opens
    QStringList consulta;                // names of the datasets the handler looks up
    CalculoHandler calcular;             // may be empty: fields that no rule fills
};

// Declares `d` on `ds`: adds its calculated fields (once per dataset
// object, before its first Open) and makes d.calcular the dataset's
// calculation handler, run for each record after the record's declared
// fields are emptied (so a rule that does not apply leaves them empty); the declaration joins the registry under d.nome,
// replacing an earlier one of the same name. A calculated field named like
// a column of the dataset's select hides that column from FieldByName (the
// provider still reads and writes the column itself).
void InstalarCalculo(ClientDataSet &ds, DeclaracaoCalculo d);

// every declaration installed so far, by name
std::vector<DeclaracaoCalculo> DeclaracoesCalculo();

// A cycle of look-ups among the declarations, as the chain of names that
// closes it ("A", "B", "A"); nothing when the graph has none. Names looked
// up that no declaration carries are leaves.
std::optional<QStringList> CicloDeclarado(const std::vector<DeclaracaoCalculo> &declaracoes);

// Raised by a look-up into a dataset whose handler is running further up
// the stack.
class ConsultaRecusada : public DbError
{
public:
    explicit ConsultaRecusada(const QString &conjunto);
};

// The look-up of the handlers: re-opens `destino` (fed by `origem`) with
// the values of its parameters, as AbrirConsulta, running destino's own
// handler for the row; true when a row came. Refused (ConsultaRecusada)
// when destino's handler is running.
bool Consultar(Query &origem, ClientDataSet &destino, const QVariantList &valores);
// the same through destino's own chain (the query of its provider); with no
// dataset (a module not made: null) nothing is opened and the answer is false
bool Consultar(ClientDataSet *destino, const QVariantList &valores);

// true while `ds`'s handler runs (on any level of the stack)
bool CalculoEmAndamento(const ClientDataSet &ds);

// Reading a looked-up dataset: an empty text, zero or a null date when the
// dataset is closed, has no row or lacks the field.
QString TextoDe(ClientDataSet &ds, const QString &campo);          // as stored
QString NomeProprioDe(ClientDataSet &ds, const QString &campo);    // NomeProprio of it
long long InteiroDe(ClientDataSet &ds, const QString &campo);
Decimal ValorDe(ClientDataSet &ds, const QString &campo);
QDate DataDe(ClientDataSet &ds, const QString &campo);
bool Encontrado(ClientDataSet &ds); // open and on a row

// The first CFOP digit for a partner in the state `uf`: `exterior` for
// "EX", `mesmoEstado` in the working company's state, `outroEstado` else
// ("7"/"5"/"6" for sales, "3"/"1"/"2" for purchases).
QString DigitoCFOPDoEstado(const QString &uf, const char *exterior, const char *outroEstado, const char *mesmoEstado);

// writes a calculated field of the record being calculated
void Definir(ClientDataSet &ds, const QString &campo, const QVariant &valor);

// A notice of a handler (the missing-account messages of an order): shown
// through the data modules' notice (AvisarDados) once no write transaction
// of `conexao` is open; at once when none is.
void AvisoCalculo(Connection *conexao, const QString &texto);

// Rows of one load kept by key: a handler that looks up the same code for
// many records of one load (the product of every order item) asks here
// first. The cache belongs to one dataset and is dropped when that dataset
// starts a new load (its first record is calculated again), so nothing
// outlives the load it was read for.
template <typename Valor>
class CacheDaCarga
{
public:
    // call at the start of the handler; true when this record begins a
    // new load (the cache was dropped)
    bool acompanhar(const ClientDataSet &ds)
    {
        const bool nova = ds.RecNo() <= 1 || dono_ != &ds;
        if (nova)
            linhas_.clear();
        dono_ = &ds;
        return nova;
    }
    const Valor *buscar(long long chave) const
    {
        auto it = linhas_.find(chave);
        return it == linhas_.end() ? nullptr : &it->second;
    }
    const Valor &guardar(long long chave, Valor v) { return linhas_.insert_or_assign(chave, std::move(v)).first->second; }
    void limpar() { linhas_.clear(); }
    size_t tamanho() const { return linhas_.size(); }

private:
    std::unordered_map<long long, Valor> linhas_;
    const ClientDataSet *dono_ = nullptr;
};

// Declares the calculated fields and handlers of the main data module
// VIVudorov (called right after it is created).
void InstalarCalculosPrincipais();
#pragma GCC visibility pop
