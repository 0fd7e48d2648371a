/*
 * Runs the calculated fields of the shared datasets. InstalarCalculo adds the fields, sets an
 * ExecutorCalculo as the dataset's handler and records the declaration by name. For each record
 * the executor empties the fields, puts the dataset on a stack and calls the declared handler,
 * which looks up other datasets with Consultar and reads them with TextoDe, ValorDe and the like.
 * That stack is shared by all datasets, and Consultar checks it to refuse re-opening one whose
 * handler is still running.
 */
#include "calc_fields.h"

#include "main_data_module.h"
#include "query_helpers.h"
#include "working_context.h"

#include "core/data/connection.h"
#include "core/utils/text_routines.h"

#include <map>
#include <memory>

namespace {

std::map<QString, DeclaracaoCalculo> &registro()
{
    static std::map<QString, DeclaracaoCalculo> r;
    return r;
}

// the datasets whose handler is running, innermost last
std::vector<const ClientDataSet *> &emAndamento()
{
    static std::vector<const ClientDataSet *> pilha;
    return pilha;
}

// What runs for each record of a declared dataset: its calculated fields
// emptied (a rule that does not apply to this record leaves nothing of the
// one calculated before it), then the declared handler, with the dataset
// marked as being calculated.
struct Calculo {
    CalculoHandler calcular;
    QStringList campos;
    std::vector<int> posicoes; // of the fields in the dataset, checked on every use

    void esvaziar(ClientDataSet &ds)
    {
        if (campos.isEmpty())
            return;
        // the positions hold while the dataset keeps its columns; a dataset
        // opened on another select moves them all, the last one included
        const int n = int(campos.size());
        // True when the remembered position of field i still lies inside the dataset and still
        // carries that name; the position -1 of a field that was not found fails.
        auto vale = [&](int i) {
            const int p = i < int(posicoes.size()) ? posicoes[i] : -1;
            return p >= 0 && p < ds.FieldCount() && ds.Fields(p).FieldName() == campos[i];
        };
        // Testing the two ends avoids a search by name for every field of every record. If three
        // fields sat at 12 to 14 and a wider select moves them to 14 to 16, position 12 no longer
        // matches and all three are looked up again.
        if (int(posicoes.size()) != n || !vale(0) || !vale(n - 1)) {
            posicoes.assign(n, -1);
            for (int i = 0; i < n; ++i)
                if (const Field *f = ds.FindField(campos[i]))
                    posicoes[i] = f->index();
        }
        // the row calculated: a stored one, or the one being edited
        for (int p : posicoes)
            if (p >= 0 && !ds.Fields(p).IsNull())
                ds.Fields(p).Clear();
    }
};

struct ExecutorCalculo {
    // Shared, so copies of this function object use the same remembered positions, and the const
    // call operator can still update them.
    std::shared_ptr<Calculo> calculo;

    void operator()(ClientDataSet &ds) const
    {
        // Done before the test for a handler, so fields declared without a rule are emptied as
        // well.
        calculo->esvaziar(ds);
        if (!calculo->calcular)
            return;
        auto &pilha = emAndamento();
        pilha.push_back(&ds);
        // Takes the dataset off the stack even when the handler throws; otherwise every later
        // look-up into it would be refused.
        struct Saida {
            std::vector<const ClientDataSet *> &p;
            ~Saida() { p.pop_back(); }
        } saida{pilha};
        calculo->calcular(ds);
    }
};

CampoCalculado campo(const char *nome, FieldType tipo, int tamanho = 0)
{
    return CampoCalculado{QString::fromLatin1(nome), tipo, tamanho, 0};
}

} // namespace

CampoCalculado CampoTexto(const char *nome, int tamanho) { return campo(nome, FieldType::String, tamanho); }
CampoCalculado CampoValor(const char *nome) { return campo(nome, FieldType::Decimal); }
CampoCalculado CampoInteiro(const char *nome) { return campo(nome, FieldType::Integer); }
CampoCalculado CampoData(const char *nome) { return campo(nome, FieldType::Date); }

void InstalarCalculo(ClientDataSet &ds, DeclaracaoCalculo d)
{
    // a dataset object gets its fields once, however often it is declared
    if (!ds.OnCalcFields.target<ExecutorCalculo>())
        for (const CampoCalculado &c : d.campos)
            ds.AddCalculatedField(c.nome, c.tipo, c.tamanho, c.escala);
    // A repeated declaration gets a fresh Calculo with the new handler and field list, though the
    // dataset keeps the fields added the first time.
    auto calculo = std::make_shared<Calculo>();
    calculo->calcular = d.calcular;
    // The position check compares these names with FieldName() in exact case, hence the upper
    // case.
    for (const CampoCalculado &c : d.campos)
        calculo->campos << c.nome.toUpper();
    ds.OnCalcFields = ExecutorCalculo{std::move(calculo)};
    const QString nome = d.nome;
    registro()[nome] = std::move(d);
}

std::vector<DeclaracaoCalculo> DeclaracoesCalculo()
{
    std::vector<DeclaracaoCalculo> out;
    for (const auto &[nome, d] : registro())
        out.push_back(d);
    return out;
}

// Depth-first search over the look-ups. A name is Cinza while it is on the current path and Preto
// once everything reachable from it proved free of cycles, so shared look-ups are walked only
// once.
std::optional<QStringList> CicloDeclarado(const std::vector<DeclaracaoCalculo> &declaracoes)
{
    std::map<QString, const DeclaracaoCalculo *> porNome;
    for (const DeclaracaoCalculo &d : declaracoes)
        porNome[d.nome] = &d;
    // Branco must stay first: cor[nome] creates a missing entry with value zero, which has to mean
    // not visited.
    enum Cor { Branco, Cinza, Preto };
    std::map<QString, Cor> cor;
    QStringList caminho;
    std::optional<QStringList> ciclo;
    std::function<bool(const QString &)> visitar = [&](const QString &nome) {
        const Cor c = cor[nome];
        if (c == Preto)
            return false;
        if (c == Cinza) {
            // Cuts off the names that merely lead to the cycle: with the path C, A, B and A met
            // again, the answer is A, B, A.
            ciclo = caminho.mid(caminho.indexOf(nome)) << nome;
            return true;
        }
        cor[nome] = Cinza;
        caminho << nome;
        auto it = porNome.find(nome);
        if (it != porNome.end())
            for (const QString &alvo : it->second->consulta)
                if (visitar(alvo))
                    return true;
        caminho.removeLast();
        cor[nome] = Preto;
        return false;
    };
    for (const DeclaracaoCalculo &d : declaracoes)
        if (visitar(d.nome))
            return ciclo;
    return std::nullopt;
}

ConsultaRecusada::ConsultaRecusada(const QString &conjunto)
    : DbError(QStringLiteral("Consulta recusada: o cálculo de '%1' já está em andamento").arg(conjunto), DbError::Kind::Usage)
{
}

bool CalculoEmAndamento(const ClientDataSet &ds)
{
    for (const ClientDataSet *c : emAndamento())
        if (c == &ds)
            return true;
    return false;
}

bool Consultar(Query &origem, ClientDataSet &destino, const QVariantList &valores)
{
    // Tested before the query is touched, because re-opening would replace the rows under the
    // handler still working on them.
    if (CalculoEmAndamento(destino))
        throw ConsultaRecusada(destino.Name);
    return AbrirConsulta(origem, destino, valores);
}

bool Consultar(ClientDataSet *destino, const QVariantList &valores)
{
    if (!destino)
        return false;
    if (!destino->provider() || !destino->provider()->DataSet)
        throw DbError(QStringLiteral("Conjunto de dados '%1' sem provedor").arg(destino->Name), DbError::Kind::Usage);
    return Consultar(*destino->provider()->DataSet, *destino, valores);
}

namespace {
// The common gate of the readers below: null stands for closed, without a row or without the
// field, and each reader turns it into its own empty value.
const Field *campoDe(ClientDataSet &ds, const QString &campo)
{
    // a row being inserted or calculated is a row, in a dataset with no
    // stored one as well
    const DataSetState st = ds.State();
    const bool linha = st == DataSetState::Insert || st == DataSetState::Edit || st == DataSetState::CalcFields;
    if (!ds.Active() || (ds.IsEmpty() && !linha))
        return nullptr;
    return ds.FindField(campo);
}
} // namespace

QString TextoDe(ClientDataSet &ds, const QString &campo)
{
    const Field *f = campoDe(ds, campo);
    return f ? f->AsString() : QString();
}

QString NomeProprioDe(ClientDataSet &ds, const QString &campo) { return NomeProprio(TextoDe(ds, campo)); }

long long InteiroDe(ClientDataSet &ds, const QString &campo)
{
    const Field *f = campoDe(ds, campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

Decimal ValorDe(ClientDataSet &ds, const QString &campo)
{
    const Field *f = campoDe(ds, campo);
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

QDate DataDe(ClientDataSet &ds, const QString &campo)
{
    const Field *f = campoDe(ds, campo);
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

// Looks at stored rows only; unlike campoDe, it ignores the dataset's state.
bool Encontrado(ClientDataSet &ds) { return ds.Active() && !ds.IsEmpty(); }

void Definir(ClientDataSet &ds, const QString &campo, const QVariant &valor) { ds.FieldByName(campo).setValue(valor); }

// The waiting list is static, so handlers of different datasets add to the same one. Delivery
// ignores the argument it is called with, so the notices are told however the transaction ended.
void AvisoCalculo(Connection *conexao, const QString &texto)
{
    // notices of one transaction wait together and are told in the order
    // they came
    static std::vector<DbError> pendentes;
    pendentes.emplace_back(texto, DbError::Kind::Validation);
    auto entregar = [](bool) {
        // The list is taken out before anything is shown, so a notice raised meanwhile starts a
        // new list instead of changing the one being walked.
        const std::vector<DbError> lista = std::move(pendentes);
        pendentes.clear();
        for (const DbError &e : lista)
            AvisarDados(e);
    };
    if (conexao && conexao->InTransaction()) {
        // Only the first waiting notice registers the delivery: three notices in one transaction
        // give one callback that tells all three.
        if (pendentes.size() == 1)
            conexao->onTransactionEnd(entregar);
    } else {
        entregar(true);
    }
}

// With EmpresaUF "SP" and the sales digits, "SP " gives "5" after trimming, "RJ" gives "6" and
// "EX" gives "7". A blank state counts as another state, unless EmpresaUF is blank too.
QString DigitoCFOPDoEstado(const QString &uf, const char *exterior, const char *outroEstado, const char *mesmoEstado)
{
    const QString u = uf.trimmed();
    if (u == QLatin1String("EX"))
        return QString::fromLatin1(exterior);
    return QString::fromLatin1(u == EmpresaUF.trimmed() ? mesmoEstado : outroEstado);
}
