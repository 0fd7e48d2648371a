#pragma once
#pragma GCC visibility push(default)

// The working context: the process-wide values the whole program shares
// (program folder and database, the working company, the signed-in user and
// terminal, the working period, the colour settings, the main form's idle
// state and the values one form hands to the next). They are plain globals,
// read and written directly; ResetWorkingContext() puts every one back to
// its starting value (empty, 0 or false), as at program start.

#include "core/data/decimal.h"

#include <QString>

// X(type, name) for every value, in one list so that the reset cannot
// forget one.
#define ERP_WORKING_CONTEXT(X)                                                                       \
    /* program and database */                                                                       \
    X(QString, PastaSistema) X(QString, ServidorBanco) X(QString, UsuarioBanco) X(QString, SenhaBanco) \
    X(QString, NomeSistema)                                                                          \
    /* working company */                                                                            \
    X(int, CodigoEmpresa) X(int, EmpresaAtual) X(QString, EmpresaFantasia) X(QString, EmpresaRazao)  \
    X(QString, EmpresaCNPJ) X(QString, EmpresaInscricao) X(QString, EmpresaSuframa)                  \
    X(QString, EmpresaEndereco) X(QString, EmpresaNumero) X(QString, EmpresaBairro)                  \
    X(QString, EmpresaCidade) X(QString, EmpresaNomeCidade) X(QString, EmpresaCEP) X(QString, EmpresaUF) \
    X(QString, EmpresaDDD) X(QString, EmpresaFone) X(QString, EmpresaFax) X(QString, EmpresaContato)  \
    X(QString, EmpresaEmail) X(QString, EmpresaHomePage) X(QString, EmpresaAnotacao)                 \
    /* user and terminal */                                                                          \
    X(QString, CodigoUsuario) X(QString, UsuarioAtual) X(QString, UsuarioSuper) X(QString, NomeTerminal) \
    X(bool, LiberadoSupervisor) X(bool, UsuarioAutenticado) X(bool, ModoSeguranca)                   \
    /* working period */                                                                             \
    X(QString, DataInicial) X(QString, DataFinal) X(QString, MesCompetencia) X(QString, AnoCompetencia) \
    X(bool, CompetenciaInformada)                                                                    \
    /* colour settings, as colour texts */                                                          \
    X(QString, CorTela) X(QString, CorTexto) X(QString, CorEdicao) X(QString, CorFoco)               \
    X(QString, CorDBTexto) X(QString, CorBotaoGerenciador) X(QString, CorLabelGerenciador)           \
    X(QString, CorLink) X(QString, CorLeitura)                                                       \
    /* main form */                                                                                  \
    X(int, ContadorOcioso) X(int, LimiteOcioso) X(int, ProgressoMenu) X(int, UltimaTecla)            \
    X(QString, FormularioAtivo) X(QString, ControleAtivo)                                            \
    /* hand-over: search pick and register rows */                                                   \
    X(QString, RetornoPesquisa) X(int, ClienteSelecionado) X(int, FornecedorSelecionado)             \
    X(int, ProdutoSelecionado) X(QString, VendedorSelecionado) X(int, ContaSelecionada)              \
    X(int, ProdutoConferencia)                                                                       \
    /* hand-over: documents */                                                                       \
    X(int, PedidoSelecionado) X(int, OSSelecionada) X(int, CompraSelecionada) X(int, OPSelecionada)  \
    X(int, TarefaSelecionada) X(int, ReceberSelecionado) X(int, PagarSelecionado)                    \
    X(int, ChequeSelecionado) X(int, FaturaReceber) X(int, BaixaReceber) X(int, NumeroNFSaida)       \
    X(int, FaturaPagar) X(int, BaixaPagar) X(int, CotacaoSelecionada)                                \
    X(QString, ModeloNFSaida) X(QString, SerieNFSaida) X(int, NumeroNFEntrada)                       \
    X(int, NumeroNFCeSelecionado) X(int, CobrancaSelecionada) X(QString, TabelaRFBSelecionada)       \
    X(int, GrupoRFBSelecionado)                                                                      \
    X(int, FichaSelecionada) X(int, RomaneioSelecionado)                                             \
    /* posting being built */                                                                        \
    X(int, LancamentoContabil) X(int, NumeroCaixa) X(int, ContaDevedora) X(int, ContaCredora)        \
    X(Decimal, ValorContabil) X(QString, HistoricoContabil) X(QString, DocumentoContabil)            \
    /* tax-set look-up */                                                                            \
    X(QString, TributacaoEmpresa) X(QString, TributacaoTransacao) X(QString, TributacaoGrupo)        \
    X(QString, TributacaoUFOrigem) X(QString, TributacaoUFDestino) X(QString, TipoTransacao)         \
    X(QString, DigitoCFOP)                                                                           \
    /* e-mail dialog presets */                                                                      \
    X(QString, EmailRemetente) X(QString, EmailDestinatario) X(QString, EmailCopia)                  \
    X(QString, EmailAssunto) X(QString, EmailMensagem) X(QString, EmailAnexo1) X(QString, EmailAnexo2) \
    X(QString, EmailDestinatarioNFe)                                                                 \
    /* cheques and receipts */                                                                       \
    X(QString, HistoricoCheque) X(QString, NominalCheque) X(QString, ReciboEmitente)                 \
    X(int, NumeroCheque) X(Decimal, ValorCheque) X(int, PlanoCheque)                                 \
    X(int, NumeroChequeEmitido) X(int, ContaChequeEmitido)                                           \
    X(QString, ReciboEmitenteCNPJ) X(QString, ReciboSacado) X(QString, ReciboSacadoCNPJ)             \
    X(QString, ChequeLidoBanco) X(QString, ChequeLidoAgencia) X(QString, ChequeLidoConta)             \
    X(QString, ChequeLidoNumero)                                                                     \
    X(Decimal, ReciboValor) X(Decimal, ReciboJuros) X(QString, ReciboReferente)                     \
    /* accountant and company links */                                                              \
    X(QString, ContadorNome) X(QString, ContadorCRC) X(QString, ContadorEscritorio)                  \
    X(int, CodigoContador) X(int, CodigoResponsavel)                                                 \
    /* Simples Nacional and NF-e */                                                                  \
    X(QString, SimplesAtividade) X(QString, SimplesTabela) X(Decimal, AliquotaCreditoSimples)        \
    X(QString, VersaoNFe)

struct WorkingContext {
#define ERP_WC_MEMBER(type, name) type name{};
    ERP_WORKING_CONTEXT(ERP_WC_MEMBER)
#undef ERP_WC_MEMBER
};

// the one instance, empty, 0 or false before any code runs; the names
// below are references into it, bound when the program is compiled, so no
// library runs an initialiser for them when it is loaded
extern WorkingContext ContextoDeTrabalho;
WorkingContext &workingContext();

#define ERP_WC_REF(type, name) inline constexpr type &name = ContextoDeTrabalho.name;
ERP_WORKING_CONTEXT(ERP_WC_REF)
#undef ERP_WC_REF

// back to the starting values of a new run
void ResetWorkingContext();
#pragma GCC visibility pop
