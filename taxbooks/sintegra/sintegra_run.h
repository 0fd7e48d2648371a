// One run of the Sintegra file: the record writers over the month's
// invoices, their book rows and the fiscal-printer reductions of one
// company, appending to the file of the run and counting the lines of each
// type for record 90. The form calls the writers in the file's order.
//
// A writer throws RegistroFixo::CampoInvalido naming the record and the
// document for a value the layout cannot hold (a negative amount: the
// fields have no sign), DbError for a failed read, ArquivoInvalido for a
// failed write; the file then keeps what it held before the run.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/query.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Connection;

// the company's register row as the file writes it
struct EmpresaSintegra {
    int empresa = 0;
    QString cnpj, inscricao, razao, cidade, uf, ddd, fone, endereco, numero, bairro, cep, contato;
};

// the company of that code with its city's name and state; none when no
// company has the code
std::optional<EmpresaSintegra> LerEmpresaSintegra(Connection &c, int empresa);

// the codes of record 10: the first character of each chosen item
struct CodigosSintegra {
    QChar estrutura = QLatin1Char('3');
    QChar natureza = QLatin1Char('3');
    QChar finalidade = QLatin1Char('1');
};

// the progress boxes the writers tick
enum class EtapaSintegra { Denominacao, Periodo, NotasFiscais, Produtos, TotalizandoAliquotas, Totalizadores };

struct ContadoresSintegra {
    int r50 = 0, r54 = 0, r60M = 0, r60A = 0, r61 = 0, r70 = 0, r75 = 0;
};

class ExecucaoSintegra
{
public:
    struct Avisos {
        std::function<void(const QString &)> mensagem; // a message box; the run goes on
        std::function<void(const QString &)> status;   // the status bar
        std::function<void(EtapaSintegra)> etapa;      // a progress box ticked
    };

    ExecucaoSintegra(Connection &c, const EmpresaSintegra &empresa, const QDate &inicio, const QDate &fim,
                     const CodigosSintegra &codigos, RegistroFixo::ArquivoSaida &arquivo, Avisos avisos = {});

    void GerarRegistro10();
    void GerarRegistro11();
    // opens the item selection of record 54 (the form does it before the
    // invoice records)
    void AbrirItens();
    void GerarRegistro50Saida();
    void GerarRegistro50Entrada();
    void GerarRegistro54();
    void GerarRegistro60();
    void GerarRegistro61();
    void GerarRegistro70();
    void GerarRegistro75();
    void GerarRegistro90();

    // The whole file in its order: 10 and 11; the outbound and the inbound
    // records 50 when chosen; the items (54) when chosen; 60 and 61 always;
    // 70 with the inbound ones; the products (75) with the items; 90.
    void Gerar(bool entradas, bool saidas, bool itens);

    const ContadoresSintegra &contadores() const { return n_; }

    // the selections, named as the form's queries
    Query SQL_SAIDA, SQL_ENTRADA, SAIDA_ITEM, ECF_MESTRE, ECF_ANALITICO, CONSUMIDOR, PRODUTO;

private:
    void abrir(Query &q, const char *sql);
    void gravar50(bool entrada);
    void mensagem(const QString &m) const;
    void status(const QString &s) const;
    void etapa(EtapaSintegra e) const;

    Connection &c_;
    EmpresaSintegra empresa_;
    QDate inicio_, fim_;
    CodigosSintegra codigos_;
    RegistroFixo::ArquivoSaida &arquivo_;
    Avisos avisos_;
    ContadoresSintegra n_;
};

// "sintegra" + MMYYYY + ".txt"
QString NomeArquivoSintegra(int mes, int ano);
#pragma GCC visibility pop
