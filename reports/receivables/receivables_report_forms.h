// The panels of the receivables reports: one form class per report, each
// owning its report (FormRelatorioDe) and reading the shared database; the
// code edits come before the dates in the focus order, and Enter on a
// button presses it.
#pragma once
#pragma GCC visibility push(default)

#include "card_reports.h"
#include "open_reports.h"
#include "receipts_reports.h"

#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"

#include <QList>

#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace painel_receber {

enum class Cadastro { Cliente, Especie, Vendedor, Cidade, Regiao, Banco, Ficha };

// the name of a code of the register in the working company's database;
// nullopt for a code that is not a whole number or does not exist
std::optional<QString> NomeDoCodigo(Cadastro c, const QString &codigo);
// a required code edit with its search form (F1) and name panel (Enter)
QLineEdit *AdicionarCadastro(FormRelatorio &f, Cadastro c, const QString &rotulo,
                             const QString &painelNaoLocalizado = QString());
// the focus order: `ordem`, then "&Imprimir" and "&Sair"; the first takes the focus
void AplicarOrdem(FormRelatorio &f, const QList<QWidget *> &ordem);
// Enter on a button presses it
bool EnterNoBotao(FormRelatorio &f, QKeyEvent *e);
Connection *ConexaoPrincipal();

} // namespace painel_receber

// a report class built with a fixed argument
template <class Base, auto argumento>
struct RelatorioCom : Base {
    RelatorioCom() : Base(argumento) {}
};

template <class R>
class FormRelatorioReceber : public FormRelatorioDe<R>
{
public:
    using Cadastro = painel_receber::Cadastro;

    FormRelatorioReceber(const QString &classe, const QString &titulo, QWidget *parent)
        : FormRelatorioDe<R>(titulo, parent), fonte_(painel_receber::ConexaoPrincipal())
    {
        this->setObjectName(classe);
        this->Relatorio().setFonte(&fonte_);
        // the receivables' lists leave "Processando... Aguarde por favor." in the bar
        this->setAguardeFica(true);
    }
    // the queries' source (tests and benchmarks put their own)
    void setFonte(FonteRelatorio *f) { this->Relatorio().setFonte(f ? f : &fonte_); }

protected:
    QLineEdit *codigo(Cadastro c, const QString &rotulo, const QString &painelNaoLocalizado = QString())
    {
        QLineEdit *e = painel_receber::AdicionarCadastro(*this, c, rotulo, painelNaoLocalizado);
        ordem_.push_back(e);
        return e;
    }
    void datas(const QString &inicio, const QString &fim, const QString &nomeInicio = QString(),
               const QString &nomeFim = QString())
    {
        this->setRotulosData(inicio, fim);
        if (!nomeInicio.isEmpty())
            this->txtDTInicio->setObjectName(nomeInicio);
        if (!nomeFim.isEmpty())
            this->txtDTFinal->setObjectName(nomeFim);
        ordem_ << this->txtDTInicio << this->txtDTFinal;
    }
    void semDatas() { this->setUsaPeriodo(false); }
    void emOrdem(QWidget *w) { ordem_.push_back(w); }

    void FormShow() override
    {
        this->Relatorio().contexto.EmpresaAtual = EmpresaAtual;
        this->Relatorio().contexto.EmpresaFantasia = EmpresaFantasia;
        FormRelatorio::FormShow();
        painel_receber::AplicarOrdem(*this, ordem_);
    }
    bool FormKeyDown(QKeyEvent *e) override
    {
        return painel_receber::EnterNoBotao(*this, e) || FormRelatorio::FormKeyDown(e);
    }

private:
    QList<QWidget *> ordem_;
    FonteBancoDados fonte_;
};

#define ERP_RELATORIO_RECEBER(Classe, R)                                                                               \
    class Classe : public FormRelatorioReceber<R>                                                                      \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Classe(QWidget *parent = nullptr);                                                                    \
    };

using RelVendedorPorEspecie = RelatorioCom<RelatorioReceberVendedor, RelatorioReceberVendedor::Tipo::PorEspecie>;
using RelVendedorUmaEspecie = RelatorioCom<RelatorioReceberVendedor, RelatorioReceberVendedor::Tipo::UmaEspecie>;
using RelVendedorAtrasadas = RelatorioCom<RelatorioReceberVendedor, RelatorioReceberVendedor::Tipo::Atrasadas>;
using RelAtributoEspecie = RelatorioCom<RelatorioReceberAtributo, RelatorioReceberAtributo::Tipo::Especie>;
using RelAtributoPraca = RelatorioCom<RelatorioReceberAtributo, RelatorioReceberAtributo::Tipo::Praca>;
using RelAtributoRegiao = RelatorioCom<RelatorioReceberAtributo, RelatorioReceberAtributo::Tipo::Regiao>;
using RelVencidasCobranca = RelatorioCom<RelatorioReceberVencidas, RelatorioReceberVencidas::Tipo::Cobranca>;
using RelVencidasProtesto = RelatorioCom<RelatorioReceberVencidas, RelatorioReceberVencidas::Tipo::Protesto>;
using RelRecebidasPorEspecie = RelatorioCom<RelatorioRecebidas, RelatorioRecebidas::Tipo::PorEspecie>;
using RelRecebidasCliente = RelatorioCom<RelatorioRecebidas, RelatorioRecebidas::Tipo::Cliente>;
using RelRecebidasEspecie = RelatorioCom<RelatorioRecebidas, RelatorioRecebidas::Tipo::Especie>;
using RelRecebidasAtrasadas = RelatorioCom<RelatorioRecebidas, RelatorioRecebidas::Tipo::Atrasadas>;

using RelClienteTodas = RelatorioCom<RelatorioReceberCliente, false>;
using RelClienteEspecie = RelatorioCom<RelatorioReceberCliente, true>;

ERP_RELATORIO_RECEBER(TRELRECEBER_CLIENTE, RelClienteTodas)
ERP_RELATORIO_RECEBER(TRELRECEBER_CLIENTE_ESPECIE, RelClienteEspecie)
ERP_RELATORIO_RECEBER(TRELRECEBERPERIODO, RelatorioReceberPeriodo)
ERP_RELATORIO_RECEBER(TRELRECEBER_SINTETICO, RelatorioReceberSintetico)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENDEDOR, RelVendedorPorEspecie)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENDEDOR_ESPECIE, RelVendedorUmaEspecie)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENDEDOR_ATRASADA, RelVendedorAtrasadas)
ERP_RELATORIO_RECEBER(TRELRECEBER_ESPECIE, RelAtributoEspecie)
ERP_RELATORIO_RECEBER(TRELRECEBER_PRACA, RelAtributoPraca)
ERP_RELATORIO_RECEBER(TRELRECEBER_REGIAO, RelAtributoRegiao)
ERP_RELATORIO_RECEBER(TRELRECEBER_BANCO, RelatorioReceberBanco)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENCIDAS_COBRANCA, RelVencidasCobranca)
ERP_RELATORIO_RECEBER(TRELRECEBER_PROTESTO, RelVencidasProtesto)
ERP_RELATORIO_RECEBER(TRELRECEBIDASPERIODO, RelRecebidasPorEspecie)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_CLIENTE, RelRecebidasCliente)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_ESPECIE, RelRecebidasEspecie)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_VENDEDOR, RelatorioRecebidasVendedor)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_ATRASADO, RelRecebidasAtrasadas)
ERP_RELATORIO_RECEBER(TRELSALDOFICHA_ANALITICO, RelatorioSaldoFichas)

class TRELFicha : public FormRelatorioReceber<RelatorioFicha>
{
public:
    explicit TRELFicha(QWidget *parent = nullptr);
    QLineEdit *txtFicha;
    QLabel *pnl_cliente;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // "CONCLUIDO..." in the status bar after a run that went to its end
    void concluido();
};
#pragma GCC visibility pop
