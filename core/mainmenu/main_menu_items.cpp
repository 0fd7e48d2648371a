/*
 * Holds the main menu as constant tables and answers the questions asked about them: which entries
 * and commands there are, which entries lead to a form, and which ones a module switch governs.
 * Lookups by name go through hashes built on first use and kept for the whole program; their
 * pointers lead into the tables, so nobody frees them. An entry and a command are tied only by
 * name, the command's being the entry's plus "Click". Visibility is worked out from company
 * columns that the caller supplies through a function, so nothing here reads the database or
 * touches the menu bar.
 */
#include "main_menu_items.h"

#include "core/data/dberror.h"

#include <QHash>

#include <stdexcept>

namespace {

// The tree of the main menu. A group comes before its entries, and the
// entries of a group in the order they are shown.
constexpr ItemMenu kItens[] = {
    {"MNUArquivos", "", "&Arquivos", "", AcaoMenu::Submenu, false},
      {"N1CadastroEmpresa", "MNUArquivos", "&1 - Cadastro - Empresa", "TCADEMPRESA", AcaoMenu::Abrir, false},
      {"N2CadastroResponsvelLegal1", "MNUArquivos", "&2 - Cadastro - Responsável Legal", "TCADResponsavel", AcaoMenu::Abrir, false},
      {"N3CadastroContador1", "MNUArquivos", "&3 - Cadastro - Contador", "TCADCONTADOR", AcaoMenu::Abrir, false},
      {"MNUConfiguracoes", "MNUArquivos", "&4 - Configurações", "TCADParametro", AcaoMenu::Abrir, false},
      {"MNUClientes", "MNUArquivos", "&A - Cadastro - Cliente", "TfrmCadClienteJuridica_Simples", AcaoMenu::VerificarItem, false},
      {"MNUFornecedor", "MNUArquivos", "&B - Cadastro - Fornecedor", "TCADFORNECEDOR", AcaoMenu::VerificarItem, false},
      {"MNUProdutos", "MNUArquivos", "&C - Cadastro - Produto", "TfrmCadProduto_Simples", AcaoMenu::VerificarItem, false},
      {"MNUPlanosdePagamento", "MNUArquivos", "&D - Cadastro - Planos Pagamento", "TCADFORMAPGTO", AcaoMenu::VerificarItem, false},
      {"MNUVendedores", "MNUArquivos", "&E - Cadastro - Vendedor", "TCADVendedor", AcaoMenu::VerificarItem, false},
      {"MNUTransportadoras", "MNUArquivos", "&F - Cadastro - Transportador", "TCADTRANSPORTADOR", AcaoMenu::VerificarItem, false},
      {"MNUContasCorrente", "MNUArquivos", "&G - Cadastro - Contas Movimento", "TCADCONTACORRENTE", AcaoMenu::SomenteSupervisor, false},
      {"MNUPlanodeContas", "MNUArquivos", "&H - Cadastro - Plano Contas", "TCADPlanoContas", AcaoMenu::VerificarItem, false},
      {"MNUCidades", "MNUArquivos", "&I - Cadastro - Cidade", "TCADCidade", AcaoMenu::VerificarItem, false},
      {"MNUMensagensFiscais", "MNUArquivos", "&J - Cadastro - Mensagem Fiscal", "TCADMENSAGENS", AcaoMenu::Abrir, false},
      {"MNUEspecie", "MNUArquivos", "&K - Cadastro - Espécie Financeiro", "TCADESPECIE", AcaoMenu::Abrir, false},
      {"MNUComprador", "MNUArquivos", "&L - Cadastro - Comprador", "TCADCOMPRADOR", AcaoMenu::VerificarItem, false},
      {"MNUCadastroBancos", "MNUArquivos", "&M - Cadastro - Banco", "TCADBANCO", AcaoMenu::Abrir, false},
      {"MNUCadastroRotas", "MNUArquivos", "&N - Cadastro - Rota", "TfrmRota", AcaoMenu::VerificarItem, false},
      {"MNUCadastroRegiao", "MNUArquivos", "&O - Cadastro - Região", "TfrmREGIAO", AcaoMenu::Abrir, false},
      {"MNUCadastroZona", "MNUArquivos", "&P - Cadastro - Zona", "TCADZona", AcaoMenu::Abrir, false},
      {"MNUCadastroCentroCusto", "MNUArquivos", "&Q - Cadastro - Centro de Custo", "TCADCENTRO_CUSTO", AcaoMenu::Abrir, false},
      {"MNUFabricas", "MNUArquivos", "&R - Cadastro - Fábrica", "TCADFabrica", AcaoMenu::Abrir, false},
      {"MNUPlacas", "MNUArquivos", "&S - Cadastro - Placa", "TCADPlaca", AcaoMenu::Abrir, false},
      {"MNUCadastroModelo", "MNUArquivos", "&T - Cadastro - Modelo Documento Fiscal", "TCADMODELO", AcaoMenu::Abrir, false},
      {"MNUCertificado", "MNUArquivos", "&U - Cadastro - Certificado Digital", "TfrmCertificado", AcaoMenu::Abrir, false},
      {"MNUParametrosNaturezaVendas", "MNUArquivos", "&V - Cadastro - Natureza de Venda", "TfrmNaturezaVenda", AcaoMenu::Abrir, false},
      {"MNUParametrosNaturezaCompras", "MNUArquivos", "&W - Cadastro - Natureza de Compra", "TfrmNaturezaCompra", AcaoMenu::Abrir, false},
      {"MNUECF", "MNUArquivos", "&X - Cadastro - ECF (Impressora Fiscal)", "TCADECF", AcaoMenu::Abrir, false},
      {"MNUCadastroSeries", "MNUArquivos", "&Y - Cadastro - Série Documento Fiscal", "TCADSERIE", AcaoMenu::Abrir, false},
    {"MNULancamentos", "", "&Lançamentos", "", AcaoMenu::Submenu, false},
      {"MNUPedidos", "MNULancamentos", "&A - Lançamento - Faturamento", "TLCT_VENDA", AcaoMenu::VerificarItem, false},
      {"MNULancamentoRomaneios", "MNULancamentos", "&B - Lançamento - Romaneio", "TLCT_ROMANEIO", AcaoMenu::VerificarItem, false},
      {"MNUChequePreDatados", "MNULancamentos", "&C - Lançamento - Cheques", "", AcaoMenu::Submenu, false},
        {"MNULancamentoCheque", "MNUChequePreDatados", "&A - Lançamento - Cheque", "TLCT_CHEQUE", AcaoMenu::VerificarItem, false},
        {"MNUBaixaCheques", "MNUChequePreDatados", "&B - Baixa - Lote Cheques", "TLOTE_CHEQUE", AcaoMenu::VerificarItem, false},
        {"MUDevolucaoCheques", "MNUChequePreDatados", "&C - Devolução - Cheques", "TCADDEVOLUCAO", AcaoMenu::Abrir, false},
        {"MNUCobrancaChequeDevolvido", "MNUChequePreDatados", "&D - Cobrança - Cheque Devolvido", "TfrmCobranca_Cheque", AcaoMenu::Abrir, false},
      {"MNUCaixaDiario", "MNULancamentos", "&D - Lançamento - Contas Movimento", "TLCT_CAIXA", AcaoMenu::VerificarItem, false},
      {"MNUContasReceber", "MNULancamentos", "&E - Lançamento - Contas a Receber", "", AcaoMenu::Submenu, false},
        {"MNUReceberLancamentodeTitulos", "MNUContasReceber", "&A - Lançamento de Titulos a Receber", "TLCT_RECEBER", AcaoMenu::VerificarItem, false},
        {"MNUBaixaTitulosReceber", "MNUContasReceber", "&B - Baixa de Titulos a Receber", "TBAIXA_RECEBER", AcaoMenu::VerificarItem, false},
        {"MNUProtestoTitulosReceber", "MNUContasReceber", "&C - Protesto de Titulos", "TPROTESTO_RECEBER", AcaoMenu::Abrir, false},
        {"MNUBorderodeCobranca", "MNUContasReceber", "&D - Bordero de Cobrança", "TLCT_BORDERO", AcaoMenu::VerificarItem, false},
        {"MNUCobrancaFatura", "MNUContasReceber", "&E - Cobrança - Fatura", "TfrmCobranca_Receber", AcaoMenu::Abrir, false},
        {"MNUCartadeAnuencia", "MNUContasReceber", "&F - Carta de Anuência", "TfrmCartaAnuencia", AcaoMenu::Abrir, false},
        {"MNUEstornoRecebimento", "MNUContasReceber", "&G - Estorno Recebimento", "TfrmEstornoRecebimento", AcaoMenu::Abrir, false},
        {"MNUMalaDireta", "MNUContasReceber", "&H - Mala Direta - Etiquetas e Boletos", "TETIQUETA_CLIENTE", AcaoMenu::VerificarItem, false},
        {"MNUAtualizacaoCredito", "MNUContasReceber", "&I - Atualização de Crédito", "TfrmAtualizaCredito", AcaoMenu::Abrir, false},
      {"MNUContasPagar", "MNULancamentos", "&F - Lançamento - Contas a Pagar", "", AcaoMenu::Submenu, false},
        {"MNUPagarLancamentodeTitulos", "MNUContasPagar", "&A - Lançamento de Titulos  a Pagar", "TLCT_PAGAR", AcaoMenu::VerificarItem, false},
        {"MNUBaixaTitulosPagar", "MNUContasPagar", "&B - Baixa de Titulos a Pagar", "TBAIXA_PAGAR", AcaoMenu::VerificarItem, false},
        {"MNUProtestoTitulosPagar", "MNUContasPagar", "&C - Protesto de Titulos", "TPROTESTO_PAGAR", AcaoMenu::Abrir, false},
        {"MNUEstornoPagamento", "MNUContasPagar", "&D - Estorno Pagamento", "TfrmEstornoPagamento", AcaoMenu::Abrir, false},
      {"MNUOrdemCompra", "MNULancamentos", "&G - Lançamento - Compras", "TLCT_COMPRA", AcaoMenu::VerificarItem, false},
      {"MNUNotaFiscalEntrada", "MNULancamentos", "&H - Lançamento - NF - &Entrada", "TLCT_NFENTRADA", AcaoMenu::VerificarItem, false},
      {"MNUNotaFiscalSaida", "MNULancamentos", "&I - Lançamento - NF - Saida", "TLCT_NFSAIDA", AcaoMenu::VerificarItem, false},
      {"MNULancamentoCartadeCorrecao", "MNULancamentos", "&J - Lançamento - Carta de Correção", "TCARTACORRECAO", AcaoMenu::Abrir, false},
      {"MNULanamentoOrdemServico", "MNULancamentos", "&K - Lançamento - Ordem Serviço", "TLCT_SERVICO", AcaoMenu::VerificarItem, false},
      {"MNULanamentoContabilidade", "MNULancamentos", "&L - Lançamento - Contabilidade", "TfrmContabilidade", AcaoMenu::VerificarItem, false},
      {"MNULancamentoOrdemProducaoGrafica", "MNULancamentos", "&M - Lançamento - Ordem Produção (Gráfica)", "TfrmOrdemProducao", AcaoMenu::VerificarItem, false},
      {"MNULancamentoFormulacaoComposicao", "MNULancamentos", "&N - Lançamento - Formulação / Composição", "TLCT_COMPOSTO", AcaoMenu::VerificarItem, false},
      {"MNUTarefa", "MNULancamentos", "&O - Lançamento -  Atendimento / Tarefa", "TfrmTarefa", AcaoMenu::VerificarItem, false},
      {"MNULancamentoAjustesFiscal", "MNULancamentos", "&P - Lançamento - Ajustes Fiscal", "TLCT_IMPOSTO", AcaoMenu::VerificarItem, false},
      {"MNUFichaFinanceira", "MNULancamentos", "&Q - Ficha Controle Financeiro", "TLCT_FICHA", AcaoMenu::VerificarItem, false},
      {"MNUCTe", "MNULancamentos", "&R - CTe Conhecimento Frete", "TfrmCTe", AcaoMenu::VerificarItem, false},
      {"MNUContatos", "MNULancamentos", "&S-  Gerenciamento Contatos", "TfrmCadContato", AcaoMenu::VerificarItem, false},
      {"MNUDescontosEspecial", "MNULancamentos", "&T - Lançamento - Desconto Especial (Pedido)", "TfrmDescontoProduto", AcaoMenu::Abrir, false},
      {"MNULancamentoECF", "MNULancamentos", "&U - Lançamento - Cupom Fiscal (ECF)", "TLCT_CUPOM", AcaoMenu::Abrir, false},
      {"MNUPCProducao", "MNULancamentos", "&V - PCP - Produção", "TLCT_PRODUCAO", AcaoMenu::VerificarItem, false},
      {"MNULoteProducao", "MNULancamentos", "&W - PCP - Lote de Produção", "TLOTE_PRODUCAO", AcaoMenu::Abrir, false},
      {"MNULanamentoCotaoPreco", "MNULancamentos", "X - Lançamento- Cotação Preço", "TfrmCotacao", AcaoMenu::VerificarItem, false},
      {"MNUImportacaoSintegra", "MNULancamentos", "&Y - Importação - Redução Z (ECF)", "TfrmImportar_bematech", AcaoMenu::Abrir, false},
      {"MNUMDFe", "MNULancamentos", "&Z - MDFe - Manifesto Eletrônico", "TfrmMDFe", AcaoMenu::VerificarItem, false},
    {"MNUConsultas", "", "&Consultas", "", AcaoMenu::Submenu, false},
      {"MNUConsultaFinanceiro", "MNUConsultas", "&A - Financeiro", "", AcaoMenu::Submenu, false},
        {"MNUExtratoCliente", "MNUConsultaFinanceiro", "&A - Extrato Cliente", "TEXTRATO_CLIENTE", AcaoMenu::VerificarItem, false},
        {"MNUExtratoFornecedor", "MNUConsultaFinanceiro", "&B - Extrato Fornecedor", "TEXTRATO_FORNECEDOR", AcaoMenu::VerificarItem, false},
        {"MNUChequesPendente", "MNUConsultaFinanceiro", "&C - Cheques Pendente", "TfrmConsulta_Cheque_Conciliar", AcaoMenu::Abrir, false},
      {"MNUConsultaFaturamento", "MNUConsultas", "&B - Faturamento", "", AcaoMenu::Submenu, false},
        {"MNUPedidoBloqueado", "MNUConsultaFaturamento", "&A - Pedido Bloqueado", "TCONSULTA_PEDIDO_BLOQUEADO", AcaoMenu::Abrir, false},
        {"MNURomaneioPendente", "MNUConsultaFaturamento", "&B - Romaneio Pendente", "TfrmRomaneioPendente", AcaoMenu::Abrir, false},
        {"MNURotavidadeProduto", "MNUConsultaFaturamento", "&C - Rotavidade Produto", "TfrmConsultaGiroProduto", AcaoMenu::Abrir, false},
        {"DPedidoCondicional", "MNUConsultaFaturamento", "&D - Pedido Condicional", "TfrmConsulta_Condicional", AcaoMenu::Abrir, false},
        {"MNUConsultaProposta", "MNUConsultaFaturamento", "&E - Propostas", "TfrmConsulta_Proposta", AcaoMenu::Abrir, false},
        {"MNUConsultaProduto", "MNUConsultaFaturamento", "&F - Produtos - Referência", "TCONSULTA_REFERENCIA", AcaoMenu::Abrir, false},
        {"MNUPedidoPeriodo", "MNUConsultaFaturamento", "&G - Pedido Periodo", "TCONSULTA_PEDIDO", AcaoMenu::Abrir, false},
        {"MNUPedidoCliente", "MNUConsultaFaturamento", "&H - Pedido Cliente", "TCONSULTA_VENDA", AcaoMenu::Abrir, false},
        {"MNUConsultaProdutoCliente", "MNUConsultaFaturamento", "&I - Consulta Produto Cliente", "TCONSULTA_VENDA_CLIENTE", AcaoMenu::Abrir, false},
        {"MNUPedidoSituacao", "MNUConsultaFaturamento", "&J - Pedido - Situação", "TfrmConsulta_Pedido_Situacao", AcaoMenu::Abrir, false},
        {"MNULancamentoProntoEntrega", "MNUConsultaFaturamento", "&K - Pronta Entrega", "TfrmProntoEntrega", AcaoMenu::Abrir, false},
        {"MNUPedidosaFaturar", "MNUConsultaFaturamento", "&L - Pedidos a Faturar", "TfrmPedidoFaturar", AcaoMenu::Abrir, false},
      {"MNUServicos", "MNUConsultas", "&C - Serviços", "", AcaoMenu::Submenu, false},
        {"MNUOrdemServioPendente", "MNUServicos", "&A - Ordem Serviço Pendente", "TfrmOS_Pendente", AcaoMenu::Abrir, false},
        {"MNUOrdermServicoCliente", "MNUServicos", "&B - Ordem Serviço Cliente", "TfrmConsulta_OS_Cliente", AcaoMenu::Abrir, false},
        {"MNUServios", "MNUServicos", "&C - Ordem Serviço - Razão Social", "TCONSULTA_OS", AcaoMenu::Abrir, false},
        {"MNUObjetos", "MNUServicos", "&D - Cadastro - Objetos", "TCADOBJETO", AcaoMenu::Abrir, false},
      {"Compras1", "MNUConsultas", "&D - Compras", "", AcaoMenu::Submenu, false},
        {"MNUConsultaOrdemCompra", "Compras1", "&A - Compra  Fornecedor", "TCONSULTA_COMPRA", AcaoMenu::Abrir, false},
        {"MNUCompraPedente", "Compras1", "&B - Compra Pedente", "TfrmConsulta_Compra", AcaoMenu::Abrir, false},
      {"MNUConsultaCheques", "MNUConsultas", "&M - Consulta - Cheques Pré-datado", "", AcaoMenu::Submenu, false},
        {"MNUConsultaChequeClientes", "MNUConsultaCheques", "&A - Consulta Cheque - Cliente", "TCONSULTA_CHEQUE", AcaoMenu::Abrir, false},
        {"BConsultaChequeValor1", "MNUConsultaCheques", "&B - Consulta Cheque - Valor", "TCONSULTA_CHEQUE_VALOR", AcaoMenu::Abrir, false},
        {"MNUConsultaChequeDevolvidos", "MNUConsultaCheques", "&C - Consulta Cheque - Devolvidos", "TfrmConsulta_Cheque_Devolvido", AcaoMenu::Abrir, false},
      {"MNUContabilidade", "MNUConsultas", "&S - Contabilidade", "", AcaoMenu::Submenu, false},
        {"MNUConsultaRazao", "MNUContabilidade", "&A - Consulta Razão", "TCONSULTA_RAZAO", AcaoMenu::Abrir, false},
      {"MNUEscritaFiscal", "MNUConsultas", "&V - Escrita Fiscal", "", AcaoMenu::Submenu, false},
        {"MNUNFePendente", "MNUEscritaFiscal", "&A - NFe Pendente", "TfrmNFePendente", AcaoMenu::Abrir, false},
      {"MNUConsultaTarefas", "MNUConsultas", "&E - Tarefas", "", AcaoMenu::Submenu, false},
        {"AConsultaTarefas1", "MNUConsultaTarefas", "A - Consulta Tarefas", "TfrmConsultaTarefa", AcaoMenu::Abrir, false},
      {"MNUProducaoGrafica", "MNUConsultas", "&F - Produção Gráfica", "", AcaoMenu::Submenu, false},
        {"MNUProduoGrafica", "MNUProducaoGrafica", "&A - Produção Gráfica", "TfrmConsulta_OrdemProducao", AcaoMenu::Abrir, false},
      {"MUConsultaUsuario", "MNUConsultas", "&G - Usuário", "", AcaoMenu::Submenu, false},
        {"MUMovimentacao", "MUConsultaUsuario", "&A - Movimentação", "TfrmConsulta_usuario", AcaoMenu::Abrir, false},
      {"Android1", "MNUConsultas", "&J - Android", "", AcaoMenu::Submenu, false},
        {"MUPedidoVendedor", "Android1", "&A - Pedido Vendedor", "TfrmConsultaAndroid", AcaoMenu::Abrir, false},
    {"Grafico", "", "&Gráficos", "", AcaoMenu::Submenu, false},
      {"MNUGraficoVendas", "Grafico", "&A - Gráfico - Vendas", "TfrmGrafico_Vendas", AcaoMenu::Abrir, false},
      {"MNUGraficoVendedor", "Grafico", "&B - Gráfico - Vendedor", "TfrmGrafico_Vendedor", AcaoMenu::Abrir, false},
      {"MNUGraficoProduto", "Grafico", "&C - Gráfico - Produto", "TfrmGrafico_Produto", AcaoMenu::Abrir, false},
      {"MNUGraficoMarca", "Grafico", "&D - Gráfico - Marca", "TfrmGrafico_Marca", AcaoMenu::Abrir, false},
      {"MNUGraficoEquipeVendedores", "Grafico", "&E - Gráfico - Equipe de Vendas", "TfrmGrafico_Equipe", AcaoMenu::Abrir, false},
    {"MNURelatorios", "", "&Relatórios", "", AcaoMenu::Submenu, false},
      {"MNURelatorioSistemaFaturamento", "MNURelatorios", "&A - Relatorio - Sistema Faturamento", "", AcaoMenu::Submenu, false},
        {"MNURelatoriodeFaturamentoMarca", "MNURelatorioSistemaFaturamento", "&A - Relatorio - Faturamento - Marca Geral (Sintético)", "TRELVENDA_MEDICAMENTO_GERAL", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturmentoMarca", "MNURelatorioSistemaFaturamento", "&B - Relatorio - Faturamento - Marca", "TRELVENDA_MEDICAMENTO_MARCA", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedor", "MNURelatorioSistemaFaturamento", "&C - Relatorio - Faturamento - Vendedor", "TRELVENDA_MEDICAMENTO_VENDEDOR", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoProdutoSintetico", "MNURelatorioSistemaFaturamento", "&D - Relatorio - Faturamento - Produto (Sintetico)", "TRELVENDA_MEDICAMENTO_PRODUTO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoClienteMarcaSitentico", "MNURelatorioSistemaFaturamento", "&E - Relatorio - Faturamento - Cliente + Marca (Sintético)", "TRELVENDA_MEDICAMENTO_CLIENTE_MARCA", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorMarcaProduto", "MNURelatorioSistemaFaturamento", "&F - Relatorio - Faturamento - Vendedor + Marca (Produto)", "TRELVENDA_VENDEDOR_MARCA", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorProduto", "MNURelatorioSistemaFaturamento", "&G - Relatorio - Faturamento - Vendedor + Produto", "TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorGrupo", "MNURelatorioSistemaFaturamento", "&H - Relatorio - Faturamento - Vendedor + Grupo", "TRELVENDA_VENDEDOR_GRUPO_ANALITICO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorEspecie", "MNURelatorioSistemaFaturamento", "&I - Relatorio - Faturamento - Vendedor + Especie", "TRELVENDA_VENDEDOR_ESPECIE", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorFormaPGTO", "MNURelatorioSistemaFaturamento", "&J - Relatorio - Faturamento - Vendedor + Forma PGTO", "TRELCOMISSAOFORMAPGTO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoDiarioPlanosPagamento", "MNURelatorioSistemaFaturamento", "&K - Relatorio - Faturamento Diario (Planos Pagamento)", "TRELVENDA_DIARIA_PLANOPGTO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorPromocao", "MNURelatorioSistemaFaturamento", "&L - Relatorio - Faturamento - Vendedor (Promoção)", "TRELVENDA_VENDEDOR_PROMOCAO", AcaoMenu::Abrir, false},
        {"MNURelatorioEstatisticas", "MNURelatorioSistemaFaturamento", "&M - Relatorio - Estatisticas", "", AcaoMenu::Submenu, false},
          {"MNUEstatisticaCidade", "MNURelatorioEstatisticas", "&A - Estatistica - Cidade", "TRELESTATISTICA_CIDADE", AcaoMenu::Abrir, false},
          {"MNUEstatisticaMarcaxCliente", "MNURelatorioEstatisticas", "&B - Estatistica - Marca x Cliente", "TRELESTATISTICA_CLIENTE_MARCA", AcaoMenu::Abrir, false},
          {"MNUEstatisticaEspecieFaturamento", "MNURelatorioEstatisticas", "&C - Estatistica - Especie Faturamento", "TRELESTATISTICA_ESPECIE", AcaoMenu::Abrir, false},
          {"DEstatisticaCliente1", "MNURelatorioEstatisticas", "&D - Estatistica - Cliente", "TRELESTATISTICA_CLIENTE", AcaoMenu::Abrir, false},
          {"EEstatisticaClienteMarcaXGrupos1", "MNURelatorioEstatisticas", "&E - Estatistica - Cliente (Marca X Grupos)", "TRELVENDA_CLIENTE_MARCA", AcaoMenu::Abrir, false},
          {"SRelatrioFaturamentoVendedorCidade1", "MNURelatorioEstatisticas", "&F - Estatistica - Cidade + Marca", "TRELESTATISTICA_MARCA_CIDADE", AcaoMenu::Abrir, false},
          {"G1", "MNURelatorioEstatisticas", "&G - Estatistica -  Marca X Cidade", "TRELESTATISTICA_CIDADE_MARCA", AcaoMenu::Abrir, false},
          {"MNUEstatisticaMarcaProdutoCidade", "MNURelatorioEstatisticas", "&H - Estatistica - Marca  X Produto X Cidade", "TRELESTATISTICAMARCAII", AcaoMenu::Abrir, false},
        {"MNURelatorioPedidosFaturar", "MNURelatorioSistemaFaturamento", "&N - Relatório - Pedidos Faturar (Produto X Cidade)", "TRelProdutosFaturarCidade", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoProtocoloDiario", "MNURelatorioSistemaFaturamento", "&O - Relatório - Faturamento Protocolo Diário", "TRelFaturamentoDiario", AcaoMenu::Abrir, false},
        {"MNURelatorioTeleVendas", "MNURelatorioSistemaFaturamento", "&P - Relatorio - Tele Vendas", "", AcaoMenu::Submenu, false},
          {"MNURelatorioTeleVendasPeriodo", "MNURelatorioTeleVendas", "&A - Relatorio - Tele Vendas - Periodo", "TRELPEDIDO_TELEVENDAS", AcaoMenu::Abrir, false},
        {"MNURelatrioFaturamentoGrupos", "MNURelatorioSistemaFaturamento", "&Q - Relatório - Faturamento - Grupos", "TRelFaturamentoGrupo", AcaoMenu::Abrir, false},
        {"RClientesPositivadorVendedor1", "MNURelatorioSistemaFaturamento", "&R - Clientes - Positivado - Vendedor", "TRELCLIENTE_POSITIVADO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoVendedorCidade", "MNURelatorioSistemaFaturamento", "&S - Relatório - Faturamento Vendedor + Cidade", "TRELVENDA_VENDEDOR_CIDADE", AcaoMenu::Abrir, false},
        {"MNUDeposito", "MNURelatorioSistemaFaturamento", "T - Depósito", "", AcaoMenu::Submenu, false},
          {"mnuProdutoVendidoCIDADE", "MNUDeposito", "&A - Produto Vendido (CIDADE)", "TRELROMANEIORESUMO", AcaoMenu::Abrir, false},
          {"MNUProdutoVendidoVendedor", "MNUDeposito", "&B - Produto Vendido (Vendedor)", "TRELROMANEIOVENDEDOR", AcaoMenu::Abrir, false},
        {"MNURelatrioFaturamentoGrupo", "MNURelatorioSistemaFaturamento", "&U - Relatório - Faturamento Grupo", "TRELVENDA_PRODUTO_GRUPO", AcaoMenu::Abrir, false},
        {"MNUProjecaoVenda", "MNURelatorioSistemaFaturamento", "&V - Projeção de Venda", "", AcaoMenu::Submenu, false},
          {"MNUProjecaoGrupoProdutos", "MNUProjecaoVenda", "&A - Projeção Grupo Produtos", "TRELPROJECAO_CLIENTE", AcaoMenu::Abrir, false},
        {"MNUFaturamentoFabrica", "MNURelatorioSistemaFaturamento", "&W - Relatório - Faturamento - Marca (Período)", "TRELVENDAS_MARCA", AcaoMenu::Abrir, false},
        {"MNURelatorioPedidoCancelado", "MNURelatorioSistemaFaturamento", "&X - Relatório - Pedido Cancelado", "TRELPEDIDO_CANCELADO", AcaoMenu::Abrir, false},
        {"MNUFaturamentoVendedorGrupo", "MNURelatorioSistemaFaturamento", "&Y - Relatório - Comissão Vendas - Vendedor + Grupo", "TRELVENDA_VENDEDOR_GRUPO", AcaoMenu::Abrir, false},
        {"MNUBalancoCompraXVenda", "MNURelatorioSistemaFaturamento", "&Z - Relatório - Compra x Vendas", "TRELVENDA_MARCA_GERAL", AcaoMenu::Abrir, false},
      {"MNUFaturamentoCliente", "MNURelatorios", "&B - Relatório - Faturamento - &Cliente", "TRELVENDAS_CLIENTE", AcaoMenu::Abrir, false},
      {"MNUFaturamentoPeriodo", "MNURelatorios", "&C - Relatório - Faturamento - Periodo", "TRELVENDAS_PERIODO", AcaoMenu::Abrir, false},
      {"MNUFaturamentoVendedor", "MNURelatorios", "&D - Relatório - Faturamento - &Vendedor - (Comissão Sobre Emissão do Pedido)", "TRELComissaoVendedor", AcaoMenu::Abrir, false},
      {"MNURelatorioFaturamentoVendedorComissaoSobreRecebimento", "MNURelatorios", "&E - Relatorio - Faturamento - Vendedor - (Comissão Sobre Recebimento do Pedido)", "TRELRECEBIDAS_VENDEDOR", AcaoMenu::Abrir, false},
      {"MNUListadePrecos", "MNURelatorios", "&F - Relatório - Listagem Preço", "", AcaoMenu::Submenu, false},
        {"MNUListaPrecosGeral", "MNUListadePrecos", "&A - Lista Precos - Geral", "TRELLISTA_PRECO", AcaoMenu::Abrir, false},
        {"ListaPrecosGrupos1", "MNUListadePrecos", "&B - Lista Precos - Completa -Grupos", "TRELLISTA_PRECO_GRUPO", AcaoMenu::Abrir, false},
        {"MNUListaPrecosMarcas", "MNUListadePrecos", "&C - Lista Precos - Completa -Marcas", "TRELLISTA_PRECO_MARCA", AcaoMenu::Abrir, false},
        {"MNUListaPrecosMedicamentos", "MNUListadePrecos", "&D - Lista Precos", "TRELLISTA_MEDICAMENTO_GERAL", AcaoMenu::Abrir, false},
        {"MNUListaPrecoMedicamentosGrupo", "MNUListadePrecos", "&E - Lista Precos - Grupo", "TRELLISTA_PRECO_GRUPO_ANALITICO", AcaoMenu::Abrir, false},
        {"MNUListaPrecosMedicamentosMarcas", "MNUListadePrecos", "&F - Lista Precos - Marcas", "TRELLISTA_MEDICAMENTO_MARCA", AcaoMenu::Abrir, false},
        {"GListaPrecosSubGrupo", "MNUListadePrecos", "&G - Lista Preços - SubGrupo", "TRELLISTA_PRECO_SUBGRUPO", AcaoMenu::Abrir, false},
      {"MNUListagemClientes", "MNURelatorios", "&G - Relatório - Listagem Cliente", "", AcaoMenu::Submenu, false},
        {"MNUListagemClientesGeral", "MNUListagemClientes", "&A - Listagem - Clientes - Geral", "TRELLISTA_CLIENTES", AcaoMenu::Abrir, false},
        {"MNUListagemClienteVendedor", "MNUListagemClientes", "&B - Listagem - Cliente - Vendedor", "TRELLISTA_CLIENTE_VENDEDOR", AcaoMenu::Abrir, false},
        {"MNUListagemClienteCidade", "MNUListagemClientes", "&C - Listagem - Cliente - Cidade", "TRELLISTA_CLIENTE_CIDADE", AcaoMenu::Abrir, false},
        {"MNUListagemClienteVendedorCidade", "MNUListagemClientes", "&D - Listagem - Cliente - Vendedor + Cidade", "TRELLISTA_CLIENTE_VENDEDOR_CIDADE", AcaoMenu::Abrir, false},
        {"MNUListagemClienteVendedorPedido", "MNUListagemClientes", "&E - Listagem - Cliente - Vendedor + Pedido", "TRELLISTA_CLIENTE_PEDIDO", AcaoMenu::Abrir, false},
        {"MNUListagemClientePositivado", "MNUListagemClientes", "&F - Listagem - Cliente - Positivado", "TRELCLIENTE_POSITIVADO", AcaoMenu::Abrir, false},
        {"GListagemClienteMarcaXCidade1", "MNUListagemClientes", "&G - Listagem - Cliente - Marca X Cidade", "TRELCLIENTE_MARCA", AcaoMenu::Abrir, false},
        {"MNUListagemClienteContato", "MNUListagemClientes", "&H - Listagem - Cliente - Contato", "TRELCONTATO_CLIENTE", AcaoMenu::Abrir, false},
        {"IListagemClienteRegiao", "MNUListagemClientes", "&I - Listagem - Cliente - Região", "TRELCLIENTE_REGIAO", AcaoMenu::Abrir, false},
        {"MNUClienteZonas", "MNUListagemClientes", "&J - Listagem - Cliente - Zonas", "TRELCLIENTE_ZONA", AcaoMenu::Abrir, false},
      {"MNUConferencia", "MNURelatorios", "&H - Relatório - Conferência", "", AcaoMenu::Submenu, false},
        {"MNUConferenciaMarcas", "MNUConferencia", "&A - Relatório - Conferência &Marcas", "TRELCONFERENCIA_MARCA", AcaoMenu::Abrir, false},
        {"MNUConferenciaGrupos", "MNUConferencia", "&B - Relatório - Conferência &Grupos", "TRELCONFERENCIA_GRUPO", AcaoMenu::Abrir, false},
        {"MNUInvetriodeEstoque", "MNUConferencia", "&C - Relatório - Inventário de Estoque", "TRELINVENTARIO", AcaoMenu::Abrir, false},
        {"DRelatorioPatrimonioEstoque1", "MNUConferencia", "&D - Relótorio - Patrimônio Estoque", "TRELESTOQUE_PATRIMONIO", AcaoMenu::Abrir, false},
        {"MNURelatorioConferenciaSubgrupos", "MNUConferencia", "&E - Relatório - Conferência - Subgrupos", "TRELCONFERENCIA_SUBGRUPO", AcaoMenu::Abrir, false},
        {"MNURelatorioProdutosInativo", "MNUConferencia", "&F - Relatorio - Produtos Inativos", "TRelProdutoInativo", AcaoMenu::Abrir, false},
        {"MNURelatrioEstoqueNegativo", "MNUConferencia", "&G - Relatório - Estoque Negativo", "TRelProduto_Negativo", AcaoMenu::Abrir, false},
        {"MNURelatorioEstoqueMimino", "MNUConferencia", "&H - Relatório - Estoque Mínimo", "TRelProduto_MINIMO", AcaoMenu::Abrir, false},
        {"MNURelProdutoGrupoTributacao", "MNUConferencia", "&I -Relatório - Produto (Grupo Tributação)", "TRELPRODUTO_GT", AcaoMenu::Abrir, false},
        {"MNURELEstoqueMatriaPrima", "MNUConferencia", "&J - Relatório - Estoque Matéria-Prima", "TRELEstoque_MP", AcaoMenu::Abrir, false},
        {"MNUProducaoPeriodo", "MNUConferencia", "&K - Relatório - Produção Período", "TRELProducao", AcaoMenu::Abrir, false},
      {"MNURELCheques", "MNURelatorios", "&I - Relatório - Sistema &Cheques Pré-Datado", "", AcaoMenu::Submenu, false},
        {"MNURELChequesReceber", "MNURELCheques", "&A - Relatório - Cheques - Receber", "TRELCHEQUERECEBER", AcaoMenu::Abrir, false},
        {"MNUChequesRecebidos", "MNURELCheques", "&B - Relatório - Cheques - Recebidos", "TRELLOTE_CHEQUE", AcaoMenu::Abrir, false},
        {"MNURelatorioChequesDevolvido", "MNURELCheques", "&C - Relatorio - Cheques - Devolvido", "TRELCHEQUE_DEVOLVIDO", AcaoMenu::Abrir, false},
      {"MNUSistemaContasaPagar", "MNURelatorios", "&J - Relatório - Sistema Contas Pagar", "", AcaoMenu::Submenu, false},
        {"MNUContasaPagarFornecedores", "MNUSistemaContasaPagar", "&A - Contas a Pagar - Sintético", "TRELPAGAR_SINTETICO", AcaoMenu::Abrir, false},
        {"MNUContasaPagarPeriodo", "MNUSistemaContasaPagar", "&B - Contas a Pagar - Periodo", "TRELPAGARPERIODO", AcaoMenu::Abrir, false},
        {"MNUContasPagarEspecie", "MNUSistemaContasaPagar", "&C - Contas a Pagar - Especie", "TRELPAGAR_ESPECIE", AcaoMenu::Abrir, false},
        {"DContasPagarFornecedor1", "MNUSistemaContasaPagar", "&D - Contas a Pagar - Fornecedor", "TRELPAGAR_FORNECEDOR", AcaoMenu::Abrir, false},
        {"MNUContasaPagarPlanoContas", "MNUSistemaContasaPagar", "&E - Contas a Pagar - Plano Contas", "TRELPAGAR_PLANO_CONTAS", AcaoMenu::Abrir, false},
        {"ContasPagasPeriodo1", "MNUSistemaContasaPagar", "&F - Contas Pagas - Periodo", "TRELPAGASPERIODO", AcaoMenu::Abrir, false},
        {"MNUContasPagasFornecedor", "MNUSistemaContasaPagar", "&G - Contas Pagas - Fornecedor", "TRELPAGAS_FORNECEDOR", AcaoMenu::Abrir, false},
      {"MNUSistemaContasaReceber", "MNURelatorios", "&K - Relatório - Sistema Contas Receber", "", AcaoMenu::Submenu, false},
        {"MNUContasReceberSintetico", "MNUSistemaContasaReceber", "&A - Relatório - Contas Receber - Sintetico", "TRELRECEBER_SINTETICO", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberCliente", "MNUSistemaContasaReceber", "&B - Relatorio - Contas Receber - Cliente", "TRELRECEBER_CLIENTE", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberClienteEspecie", "MNUSistemaContasaReceber", "&C - Relatorio - Contas Receber - Cliente + Especie", "TRELRECEBER_CLIENTE_ESPECIE", AcaoMenu::Abrir, false},
        {"ContasReceberPeriodo1", "MNUSistemaContasaReceber", "&D - Relatório - Contas Receber - Periodo", "TRELRECEBERPERIODO", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberVendedor", "MNUSistemaContasaReceber", "&E - Relatorio - Contas Receber - Vendedor", "TRELRECEBER_VENDEDOR", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberVendedorEspecie", "MNUSistemaContasaReceber", "&G - Relatorio - Contas Receber - Vendedor + Especie", "TRELRECEBER_VENDEDOR_ESPECIE", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberPraca", "MNUSistemaContasaReceber", "&H - Relatorio - Contas Receber - Praça", "TRELRECEBER_PRACA", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberEspecie", "MNUSistemaContasaReceber", "&I - Relatorio - Contas Receber - Especie", "TRELRECEBER_ESPECIE", AcaoMenu::Abrir, false},
        {"MNURelatrioContaReceberRegiao", "MNUSistemaContasaReceber", "&J - Relatório - Contas Receber - Região", "TRELRECEBER_REGIAO", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberBanco", "MNUSistemaContasaReceber", "&K - Relatório - Contas Receber - Banco", "TRELRECEBER_BANCO", AcaoMenu::Abrir, false},
        {"MNUContasRecebidasPeriodo", "MNUSistemaContasaReceber", "&L - Relatório - Contas Recebidas - Periodo", "TRELRECEBIDASPERIODO", AcaoMenu::Abrir, false},
        {"MNURELContasRecebidasVendedor", "MNUSistemaContasaReceber", "&M - Relatório - Contas Recebidas - &Vendedor", "TRELRECEBIDAS_VENDEDOR", AcaoMenu::Abrir, false},
        {"RelatorioContasRecebidasClientes1", "MNUSistemaContasaReceber", "&N - Relatorio - Contas Recebidas - Clientes", "TRELRECEBIDAS_CLIENTE", AcaoMenu::Abrir, false},
        {"MNURelatorioContasRecebidasEspecie", "MNUSistemaContasaReceber", "&O - Relatorio - Contas Recebidas - Especie", "TRELRECEBIDAS_ESPECIE", AcaoMenu::Abrir, false},
        {"ORelatorioContasVencidasDEPTOCOBRANA1", "MNUSistemaContasaReceber", "&P - Relatorio - Contas Vencidas - dpto cobrança", "TRELRECEBER_VENCIDAS_COBRANCA", AcaoMenu::Abrir, false},
        {"MNURelatorioContasVencidasPROTESTADA", "MNUSistemaContasaReceber", "&Q - Relatorio - Contas Vencidas - protestada", "TRELRECEBER_PROTESTO", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberVendedorAtrasada", "MNUSistemaContasaReceber", "&R - Relatório - Contas Receber Vendedor Atrasada", "TRELRECEBER_VENDEDOR_ATRASADA", AcaoMenu::Abrir, false},
        {"MNURelatorioContasReceberZona", "MNUSistemaContasaReceber", "&S - Relatório - Contas Receber - Zona", "", AcaoMenu::EmDesenvolvimento, false},
        {"MUContasRecebidasAtrasada", "MNUSistemaContasaReceber", "&T - Relatório - Contas Recebidas Atrasada", "TRELRECEBIDAS_ATRASADO", AcaoMenu::Abrir, false},
      {"MNUSistemaCaixaBancario", "MNURelatorios", "&L - Relatório - Sistema Contas Movimento", "", AcaoMenu::Submenu, false},
        {"MNUExtratodeContaCorrente", "MNUSistemaCaixaBancario", "&A - Extrato - Conta Corrente", "TRELEXTRATOCONTACORRENTE", AcaoMenu::Abrir, false},
        {"FechamentoCaixaDiario", "MNUSistemaCaixaBancario", "&B - Fechamento Caixa Diário", "TRELCAIXADIARIO", AcaoMenu::Abrir, false},
        {"MNUPrevisaoFinanceira", "MNUSistemaCaixaBancario", "&C - Previsao Financeira", "TRELPREVISAOFINANCEIRA", AcaoMenu::Abrir, false},
        {"MNUMapaFinanceiro", "MNUSistemaCaixaBancario", "&D - Mapa Financeiro", "TRELMAPAFINANCEIRO", AcaoMenu::Abrir, false},
        {"MNUFechamentoCaixaDiarioPlanoContas", "MNUSistemaCaixaBancario", "&E - Fechamento - Caixa Diario (Plano Contas)", "TRELCAIXA_FECHAMENTO", AcaoMenu::Abrir, false},
        {"MNUExtratoCaixaPlanoContas", "MNUSistemaCaixaBancario", "&F - Lancamento Caixa - Plano Contas", "TRELCAIXA_PLANO", AcaoMenu::Abrir, false},
        {"MNUCheques", "MNUSistemaCaixaBancario", "&G - Cheques", "", AcaoMenu::Submenu, false},
          {"MNUChequeEmitido", "MNUCheques", "&A - Cheque Emitido", "TRelChequeEmitido", AcaoMenu::Abrir, false},
          {"MNUChequeCompensado", "MNUCheques", "&B - Cheque - Compensado", "TRelCheque_Compensado", AcaoMenu::Abrir, false},
          {"MNUChequeVencimento", "MNUCheques", "&C - Cheque - Vencimento", "TRELCHEQUE_VENCIMENTO", AcaoMenu::Abrir, false},
        {"MNURELFLUXOCAIXA", "MNUSistemaCaixaBancario", "&H - Fluxo Caixa", "TRElDRE_CAIXA", AcaoMenu::Abrir, false},
        {"MNURelatorioCaixaCentroCustos", "MNUSistemaCaixaBancario", "&I - Relatório - Centro de Custos", "TRELCAIXA_CCUSTO", AcaoMenu::Abrir, false},
        {"MNUBalanco", "MNUSistemaCaixaBancario", "&J - Relatório - Balanço", "TRELBALANCO", AcaoMenu::Abrir, false},
      {"MNUSistemaCompras", "MNURelatorios", "&M - Relatório - Sistema Compra", "", AcaoMenu::Submenu, false},
        {"MNUComprasPeriodo", "MNUSistemaCompras", "&A - Relatório - Compras - Periodo", "TRELCOMPRAS_PERIODO", AcaoMenu::Abrir, false},
        {"MNUComprasFornecedor", "MNUSistemaCompras", "&B - Relatório - Compras - Fornecedor", "TRELCOMPRAS_FORNECEDOR", AcaoMenu::Abrir, false},
        {"MNUComprasProduto", "MNUSistemaCompras", "&C - Relatório - Compras - Produto", "TRELCOMPRAS_PRODUTO", AcaoMenu::Abrir, false},
        {"MNUComprasPendentes", "MNUSistemaCompras", "&D - Relatório - Compras - Pendentes", "TRELCompras_Pendentes", AcaoMenu::Abrir, false},
      {"MNUSistemaEscritaFiscal", "MNURelatorios", "&N - Relatório - Sistema Escrita Fiscal", "", AcaoMenu::Submenu, false},
        {"N51401RelatrioRegistrodeEntrada1", "MNUSistemaEscritaFiscal", "&A - Relatório - Registro de Entrada", "TRELREGISTRO_ENTRADA", AcaoMenu::Abrir, false},
        {"MNUNotasFiscaisEntrada", "MNUSistemaEscritaFiscal", "&B - Relatório - Notas Fiscais - Entrada", "TRELNFENTRADA", AcaoMenu::Abrir, false},
        {"MNURelatorioEntradaCFOP", "MNUSistemaEscritaFiscal", "&C - Relatório - Entrada - CFOP", "TRELNFENTRADA_CFOP", AcaoMenu::Abrir, false},
        {"MNURELEntradaFornecedor", "MNUSistemaEscritaFiscal", "&D - Relatório - Entrada - Fornecedor", "TRELNFENTRADA_FORNECEDOR", AcaoMenu::Abrir, false},
        {"N51403RelatrioRegistrodeSaida1", "MNUSistemaEscritaFiscal", "&F - Relatório - Registro de Saida", "TRELREGISTRO_SAIDA", AcaoMenu::Abrir, false},
        {"MNUNotasFiscaisSaida", "MNUSistemaEscritaFiscal", "&G - Relatório - Notas Fiscais - Saida", "TRELNFSAIDA", AcaoMenu::Abrir, false},
        {"MNURelatorioNotasFiscaisCLIENTE", "MNUSistemaEscritaFiscal", "&H - Relatório - Notas Fiscais - CLIENTE", "TRELNFSAIDA_CLIENTE", AcaoMenu::Abrir, false},
        {"MNURelatorioGrupoTributacao", "MNUSistemaEscritaFiscal", "&I - Relatorio - Grupo Tributação", "TRELSAIDA_GT", AcaoMenu::Abrir, false},
        {"MNUSaidaCFOP", "MNUSistemaEscritaFiscal", "&J - Relatório - Saída CFOP", "TRELNFSAIDA_CFOP", AcaoMenu::Abrir, false},
        {"MNURELSadaECF", "MNUSistemaEscritaFiscal", "&K - Relatório -Saída ECF", "TRELSAIDA_ECF", AcaoMenu::Abrir, false},
        {"MNURelNFSaidaDevolucao", "MNUSistemaEscritaFiscal", "&L - Relatório - Saida Devolução", "TRELNFSaida_DEVOLUCAO", AcaoMenu::Abrir, false},
        {"MNUCartaCorrecao", "MNUSistemaEscritaFiscal", "&M - Carta de Correção", "TCARTACORRECAO", AcaoMenu::Abrir, false},
      {"MNURelatoriosSistemaServicos", "MNURelatorios", "&O - Relatório - Sistema Serviço", "", AcaoMenu::Submenu, false},
        {"MNURelatorioServicos", "MNURelatoriosSistemaServicos", "&A - Relatorio - Servicos - Entrada", "TRELENTRADA_OS", AcaoMenu::Abrir, false},
        {"MURelatorioServicosComissaoSobreBaixa", "MNURelatoriosSistemaServicos", "&B - Relatorio - Servicos - Comissão Sobre Baixa", "TRELCOMISSAO_OS", AcaoMenu::Abrir, false},
        {"MNURelatorioServicosComissaoaReceber", "MNURelatoriosSistemaServicos", "&C - Relatorio - Servicos - Comissão a Receber", "TRELCOMISSAO_OS_RECEBER", AcaoMenu::Abrir, false},
        {"MNURelatorioServicosComissoSaidaOrdemServicos", "MNURelatoriosSistemaServicos", "&D - Relatório - Serviços - Comissão (Saida Ordem Serviços)", "TRELCOMISSAO_TECNICO", AcaoMenu::Abrir, false},
        {"MNURelatorioServicosComissao", "MNURelatoriosSistemaServicos", "&E- Relatório - Serviços - Comissão", "TRELCOMISSAO_SAIDA", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamento", "MNURelatoriosSistemaServicos", "&F - Relatório - Faturamento", "TRELSERVICO_ANALITICO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoGrupos", "MNURelatoriosSistemaServicos", "&G - Relatório - Faturamento - Grupos", "TRELSERVICO_GRUPO", AcaoMenu::Abrir, false},
        {"MNURelatorioFaturamentoCliente", "MNURelatoriosSistemaServicos", "&H - Relatório - Faturamento - Cliente", "TRELSERVICO_CLIENTE", AcaoMenu::Abrir, false},
        {"mnurelServicoSELORepado", "MNURelatoriosSistemaServicos", "&I - Relatório - Serviço Faturado(SELO REPARADO)", "TRELSERVICO_SELO", AcaoMenu::Abrir, false},
      {"MNURelatorioSistemaProduoGrafica", "MNURelatorios", "&P - Relatório - Gráfica", "", AcaoMenu::Submenu, false},
        {"MNURelatorioRebobinador", "MNURelatorioSistemaProduoGrafica", "&A - Relatório - Rebobinador", "TRELPRODUCAO_REBOBINADOR", AcaoMenu::Abrir, false},
        {"MNURelatrioImpressor", "MNURelatorioSistemaProduoGrafica", "&B - Relatório - Impressor", "TRELPRODUCAO_IMPRESSOR", AcaoMenu::Abrir, false},
        {"MNUCRelatorioDescarte", "MNURelatorioSistemaProduoGrafica", "&C - Relatório - Descarte", "TRELPRODUCAO_DESCARTE", AcaoMenu::Abrir, false},
      {"MNURelContabilidade", "MNURelatorios", "&Q - Relatório - Contabilidade", "", AcaoMenu::Submenu, false},
        {"MNURelLivroDiario", "MNURelContabilidade", "&A - Relatório - Livro Diário", "TRELCONTABILIDADE_DIARIO", AcaoMenu::Abrir, false},
        {"MNURelLivroRazao", "MNURelContabilidade", "&B - Relatório - Livro Razão", "TRELCONTABILIDADE_RAZAO", AcaoMenu::Abrir, false},
        {"MNUTermoAbertura", "MNURelContabilidade", "&C - Termo de Abertura", "TfrmContabilidade_TermoAbertura", AcaoMenu::Abrir, false},
        {"MNUTermoEncerramento", "MNURelContabilidade", "&D - Termo de Encerramento", "Tfrmcontabilidade_TermoEncerramento", AcaoMenu::Abrir, false},
        {"MNUBalancoPatrimonial", "MNURelContabilidade", "&E - Balanço Patrimonial", "TRELBALANCO_PATRIMONIAL", AcaoMenu::Abrir, false},
      {"MNURelatrioSaldoFicha", "MNURelatorios", "&S - Relatório - Saldo Ficha", "TRELSALDOFICHA_ANALITICO", AcaoMenu::Abrir, false},
    {"MNUFerramentas", "", "&Ferramentas", "", AcaoMenu::Submenu, false},
      {"MNUEtiquetas", "MNUFerramentas", "&A - Ferramenta - Etiquetas Produto", "TETIQUETA", AcaoMenu::Abrir, false},
      {"MNUConexaoBalancas", "MNUFerramentas", "&B - Ferramenta - Conexão Balanças", "TfrmBalanca", AcaoMenu::Abrir, false},
      {"MNUIPInternet", "MNUFerramentas", "&C - Ferramenta - IP Internet", "TfrmIPInternet", AcaoMenu::Abrir, false},
      {"MNUCores", "MNUFerramentas", "&D - Ferramenta -  Cores do Sistema", "TCores", AcaoMenu::Abrir, false},
      {"MNUUsuariosConectados", "MNUFerramentas", "&E - Ferramenta - Usuários Conectados", "TfrmConexaoBD", AcaoMenu::Abrir, false},
      {"MNUBoletoBancrio", "MNUFerramentas", "&F - Ferramenta -  Numeração Sequencial -  Boleto Bancário", "TCADBOLETO", AcaoMenu::Abrir, false},
      {"MNUNumeracaoNFe", "MNUFerramentas", "&G - Ferramenta -  Numeração Sequencial -  NFe", "TCADNF", AcaoMenu::Abrir, false},
      {"MNUNumeracaoNFCe", "MNUFerramentas", "&H - Ferramenta - Numeração Sequencial - NFCe", "TCADNFCe", AcaoMenu::Abrir, false},
      {"MNUCancelarRomaneios", "MNUFerramentas", "&I - Cancelar Romaneio", "TfrmCancelarRomaneio", AcaoMenu::Abrir, false},
      {"MNUEscrituracaoSaida", "MNUFerramentas", "&J - Ferramenta - Escrituração Fiscal - NF Saída", "TfrmEscrituracaoSaida", AcaoMenu::Abrir, false},
      {"MNUAtualizaCusto", "MNUFerramentas", "&K - Ferramenta - Atualizar Custo dos Pedidos", "TAtualiza_Custo", AcaoMenu::Abrir, false},
      {"MNUGrupoProdutoXGrupoTributacao", "MNUFerramentas", "&N - Grupo Produto X Grupo Tributação", "TfrmGrupoProduto", AcaoMenu::Abrir, false},
      {"MNUCMMarcaProduto", "MNUFerramentas", "&O - NCM X Marca Produto", "TfrmNCMMarca", AcaoMenu::Abrir, false},
      {"MNUCheckOuDeposito", "MNUFerramentas", "&P - Check Out - Depósito", "TfrmCheckOut", AcaoMenu::Abrir, false},
      {"MNUTransacaoFornecedoresClientes", "MNUFerramentas", "&Q - Transação Fornecedor / Cliente", "TfrmParametro_Transacao", AcaoMenu::Abrir, false},
      {"MNUImportarTabelaPreco", "MNUFerramentas", "&R - Importar Tabela Preço", "TfrmImportarTabelaPreco", AcaoMenu::Abrir, false},
      {"MNUReferenciaProduto", "MNUFerramentas", "&S - Referênciar Produto", "TfrmCorrigirEntrada", AcaoMenu::Abrir, false},
      {"MNUTransfBanco", "MNUFerramentas", "&T - Transferência Arquivo - Banco", "", AcaoMenu::Submenu, false},
        {"MNURemessa756", "MNUTransfBanco", "&A - Remessa - 756 - SICOOB", "TfrmRemessa756", AcaoMenu::Abrir, false},
        {"MNURemessa237", "MNUTransfBanco", "&B - Remessa - 237 - Bradesco", "TfrmRemessa237", AcaoMenu::Abrir, false},
        {"MNURemessa097CrediSIS", "MNUTransfBanco", "&C - Remessa - 097 - CrediSIS", "TfrmRemessa097", AcaoMenu::Abrir, false},
        {"MNURetornoCobranca", "MNUTransfBanco", "&D - Retorno - Cobrança", "TfrmRetorno_banco", AcaoMenu::Abrir, false},
        {"MNUBASABancodaAmazoniaSA", "MNUTransfBanco", "&E - Retorno - 003 - BASA", "TfrmRetorno_Basa", AcaoMenu::Abrir, false},
        {"MNURemessaBoleto", "MNUTransfBanco", "&F - Remessa/Retorno - Outros Bancos (Boleto)", "TfrmRemessaBoleto", AcaoMenu::Abrir, false},
        {"MNUSistemaCrediSis", "MNUTransfBanco", "&G - Retorno - 097 - CrediSIS", "TfrmCrediSIS", AcaoMenu::Abrir, false},
    {"MNUGerencial", "", "Gere&ncial", "", AcaoMenu::Submenu, false},
      {"MNUReajustedePreco", "MNUGerencial", "&A - Reajuste Preço", "TREAJUSTE_PRECO", AcaoMenu::Abrir, false},
      {"MNUReajustedeComissao", "MNUGerencial", "&B - Reajuste de Comissão", "", AcaoMenu::Submenu, false},
        {"MNUComissaoMarcas", "MNUReajustedeComissao", "&A - Comissão - Marcas", "TFrmComissaoMarca", AcaoMenu::Abrir, false},
        {"MNUComissaoGrupo", "MNUReajustedeComissao", "&B - Comissão - Grupos", "TFrmComissaoGrupo", AcaoMenu::Abrir, false},
        {"CComissoProdutos1", "MNUReajustedeComissao", "&C - Comissão - Produtos", "TFrmComissaoProdutos", AcaoMenu::Abrir, false},
      {"MNUReajustePrecos", "MNUGerencial", "&E - Reajuste Preço", "", AcaoMenu::Submenu, false},
        {"MNUReajustarMarca", "MNUReajustePrecos", "&A - Reajustar - Marca", "TfrmReajuste_Marca", AcaoMenu::Abrir, false},
        {"MNUReajusteGrupo", "MNUReajustePrecos", "&B - Reajuste - Grupo", "TfrmReajuste_Grupo", AcaoMenu::Abrir, false},
        {"MNUReajusteSubgrupo", "MNUReajustePrecos", "&C - Reajuste - Subgrupo", "TfrmReajuste_Subgrupo", AcaoMenu::Abrir, false},
        {"MNUReajusteGeral", "MNUReajustePrecos", "&D - Reajuste - Geral", "TfrmReajuste_Geral", AcaoMenu::Abrir, false},
      {"MNUZerarEstoqueNegativo", "MNUGerencial", "&F - Zerar Estoque", "TfrmZerarEstoque", AcaoMenu::Abrir, false},
      {"MNUIndicadores", "MNUGerencial", "&G - Indicadores", "TfrmIndicadores", AcaoMenu::Abrir, false},
      {"MNUProcessamentoEstoqueMedias", "MNUGerencial", "&J - Processamento Estoque(Médias)", "TfrmProcessamentoEstoque", AcaoMenu::Abrir, false},
      {"MNUProcessamentoMediaCompraCliente", "MNUGerencial", "&K - Processamento  Média Compra(Cliente)", "TfrmCalcularMediaCliente", AcaoMenu::Abrir, false},
      {"MNUAjusteComissaoVendedor", "MNUGerencial", "&L - Ajuste Comissão - Vendedor", "TfrmAjusteComissao", AcaoMenu::Abrir, false},
      {"MNUAjusteComissaoGrupoProduto", "MNUGerencial", "&M - Ajuste Comissão Grupo Produto", "TfrmAjusteComissaoGrupo", AcaoMenu::Abrir, false},
      {"MNUImportarNFPedido", "MNUGerencial", "N - Importar NF -> Pedido", "TfrmImportarNFPedido", AcaoMenu::Abrir, false},
      {"MNUTransfClientes", "MNUGerencial", "O - Transferência - Clientes X Vendeor", "TfrmClienteVendedor", AcaoMenu::Abrir, false},
    {"MNUContador", "", "C&ontador", "", AcaoMenu::Submenu, false},
      {"MNUTransacao", "MNUContador", "&A - Transação", "TCADTRANSACAO", AcaoMenu::SomenteSuperAdministrador, false},
      {"MNUSintegra1", "MNUContador", "&B - Sintegra", "TSintegra", AcaoMenu::Abrir, false},
      {"MNUGIAM", "MNUContador", "&C - GIAM", "TfrmGiam", AcaoMenu::Abrir, false},
      {"MNUDCTF", "MNUContador", "&D - DCTF", "TfrmDCTF", AcaoMenu::Abrir, false},
      {"MNUApuracao", "MNUContador", "&E - Apuração ICMS / IPI", "TfrmApuracao", AcaoMenu::Abrir, false},
      {"MNUGerarEscritaFiscal", "MNUContador", "&F - Gerar Escrita Fiscal", "TfrmGerarEscritaFiscal", AcaoMenu::Abrir, false},
      {"MNUCadastroAjustesFiscal", "MNUContador", "&G - Cadastro - Ajustes Fiscal", "TfrmAjustes", AcaoMenu::Abrir, false},
      {"MNUContabilidadeFerramentas", "MNUContador", "&H - Contabilidade", "", AcaoMenu::Submenu, false},
        {"MNUZeramentoContasdeResultado", "MNUContabilidadeFerramentas", "&A - Zeramento Contas de Resultado", "TfrmZeramento", AcaoMenu::Abrir, false},
        {"MNULanamentosContabilidadePendencia", "MNUContabilidadeFerramentas", "&B - Lançamentos Pendentes de Transmissão", "TfrmContabilidade_Pendente", AcaoMenu::Abrir, false},
        {"MNUExportaPlanoContas", "MNUContabilidadeFerramentas", "&C - Exportar Plano de Contas", "TEXPORTA_PLANO", AcaoMenu::Abrir, false},
      {"MNUSincronizarRFB", "MNUContador", "&I - Sincronizar Tabela Receita Federal", "TfrmTabela_RFB", AcaoMenu::Abrir, false},
      {"ACadastrodoContador1", "MNUContador", "&J - Cadastro do Contador (E-mail)", "TfrmEmailContador", AcaoMenu::Abrir, false},
      {"MNURelacaoFaturamentoBANCO", "MNUContador", "&K - Relação de Faturamento (BANCO)", "TRELDEMOSTRACAO_FATURAMENTO", AcaoMenu::Abrir, false},
      {"MNUDemonstrativoICMSErrado", "MNUContador", "&L - Demonstrativo ICMS Errado", "TRELApuracaoICMSErrado", AcaoMenu::Abrir, true},
      {"MNUExportacaoSistemaCerprosoft", "MNUContador", "&M - Exportação - Sistema do Contador", "", AcaoMenu::EscolherContador, false},
      {"MNUTransmissodadosAcerra", "MNUContador", "&N - Transmissão de Dados - Acerra", "TfrmAcerra", AcaoMenu::Abrir, false},
      {"MNUSelecionarCompetncia", "MNUContador", "&O - Selecionar Competência", "TfrmCompetencia", AcaoMenu::Abrir, false},
      {"MNUAuditoria", "MNUContador", "&P- Auditoria Digital (Receita Federal) - IN86/SINCO/MANAD", "TfrmImportarExtratoProsoft", AcaoMenu::Abrir, false},
      {"MNUConsultarNFedestinada", "MNUContador", "&Q - Consultar NFe destinada", "TfrmConsultaNFeDest", AcaoMenu::Abrir, false},
      {"MNUAuditoriaDigital", "MNUContador", "&R - Auditoria Digital - SINCO (IN86)", "TfrmAuditor", AcaoMenu::Abrir, false},
      {"MNUSistemaBTS", "MNUContador", "&S - Sistema BTS", "TfrmBTS", AcaoMenu::Abrir, false},
    // the quick menu, between "C&ontador" and "F&echar"
    {"MNURapido", "", "Rá&pido", "", AcaoMenu::Submenu, false},
      {"MNUCobrancaCliente", "MNURapido", "&A - Cobrança - Clientes", "TfrmCobranca_Cliente", AcaoMenu::Abrir, false},
      {"MNUPropostaCliente", "MNURapido", "&B - Proposta - Clientes", "TfrmPropostaComercial", AcaoMenu::Abrir, false},
      {"MNUContratoClientes", "MNURapido", "&C - Contrato - Clientes", "TfrmContratoSoftware", AcaoMenu::Abrir, false},
      {"MNUDocumentaoVersao", "MNURapido", "&E - Documentação Versão", "TCADVersao", AcaoMenu::Abrir, false},
    {"MNUFechar", "", "F&echar", "", AcaoMenu::Sair, false},
};

// the commands of the main form; an entry named after a command (its name
// without "Click") runs it
constexpr ComandoMenu kComandos[] = {
    {"MNUFabricasClick", "TCADFabrica", AcaoMenu::Abrir, ""},
    {"MNUObjetosClick", "TCADOBJETO", AcaoMenu::Abrir, ""},
    {"MNUServiosClick", "TCONSULTA_OS", AcaoMenu::Abrir, ""},
    {"MNUEtiquetasClick", "TETIQUETA", AcaoMenu::Abrir, ""},
    {"MNUEtiquetaCodigoBarrasClick", "TETIQUETA", AcaoMenu::Abrir, ""},
    {"MNUComposicaoProdutosClick", "TLCT_COMPOSTO", AcaoMenu::Abrir, ""},
    {"MNULancamentoComposioProdutoClick", "TLCT_COMPOSTO", AcaoMenu::Abrir, ""},
    {"MNUConexaoBalancasClick", "TfrmBalanca", AcaoMenu::Abrir, ""},
    {"MNUReplicarProdutosMarcaClick", "TfrmReplicarProdutosMarca", AcaoMenu::Abrir, ""},
    {"MNUUsuariosClick", "TCADUSUARIO", AcaoMenu::SomenteSuper, ""},
    {"MNUPermissoesClick", "TPERMISSAO", AcaoMenu::SomenteSuper, ""},
    {"MNUIntegracaoSistemasClick", "TCADParametro", AcaoMenu::Abrir, ""},
    {"MNUEnviarEmailClick", "TfrmEnviarEmail", AcaoMenu::Abrir, ""},
    {"MNUIPInternetClick", "TfrmIPInternet", AcaoMenu::Abrir, ""},
    {"MNUUsuariosConectadosClick", "TfrmConexaoBD", AcaoMenu::Abrir, ""},
    {"cmdEmpresaClick", "TTROCA_EMPRESA", AcaoMenu::TrocarEmpresa, ""},
    {"MNUMapeamentoTributarioClick", "TfrmCadGrupoTributacao", AcaoMenu::Abrir, ""},
    {"MNUPlacasClick", "TCADPlaca", AcaoMenu::Abrir, ""},
    {"MNUCertificadoClick", "TfrmCertificado", AcaoMenu::Abrir, ""},
    {"MNUCadastroOnLineClick", "TfrmCadastro", AcaoMenu::Abrir, ""},
    {"MNUVendasPeriodoClick", "TCONSULTA_PEDIDO", AcaoMenu::Abrir, ""},
    {"MNURomaneiodeCargaClick", "TLCT_ROMANEIO", AcaoMenu::Abrir, ""},
    {"MNUParametrosNaturezaVendasClick", "TfrmNaturezaVenda", AcaoMenu::Abrir, ""},
    {"MNULancamentoProntoEntregaClick", "TfrmProntoEntrega", AcaoMenu::Abrir, ""},
    {"MNUDescontosEspecialClick", "TfrmDescontoProduto", AcaoMenu::Abrir, ""},
    {"MNUPedidosaFaturarClick", "TfrmPedidoFaturar", AcaoMenu::Abrir, ""},
    {"MNUReceberPedidosForaVendaClick", "", AcaoMenu::IniciarAndroid, ""},
    {"MNUCartaCorrecaoClick", "TCARTACORRECAO", AcaoMenu::Abrir, ""},
    {"MNULancamentoCartadeCorrecaoClick", "TCARTACORRECAO", AcaoMenu::Abrir, ""},
    {"MNUCadastroModeloClick", "TCADMODELO", AcaoMenu::Abrir, ""},
    {"MNUCadastroSeriesClick", "TCADSERIE", AcaoMenu::Abrir, ""},
    {"MNUNFEClick", "TfrmExportarNFe", AcaoMenu::Abrir, ""},
    {"BCCeCartaCorreoEletronicaClick", "TfrmNFeCCe", AcaoMenu::Abrir, ""},
    {"MNUInutilizarNFeClick", "TfrmNFeInutilizacao", AcaoMenu::Abrir, ""},
    {"MNUMalaDiretaClick", "TETIQUETA_CLIENTE", AcaoMenu::AbrirEmSeguida, "TAtualiza_Custo"},
    {"MNUAtualizacaoCreditoClick", "TfrmAtualizaCredito", AcaoMenu::Abrir, ""},
    {"MNUBASABancodaAmazoniaSAClick", "TfrmRetorno_Basa", AcaoMenu::Abrir, ""},
    {"MNUSistemaCrediSisClick", "TfrmCrediSIS", AcaoMenu::Abrir, ""},
    {"BBancodoBrasil1Click", "TfrmRetorno_banco", AcaoMenu::Abrir, ""},
    {"MNUParametrosNaturezaComprasClick", "TfrmNaturezaCompra", AcaoMenu::Abrir, ""},
    {"MNUImportacaoXMLClick", "TfrmConversor", AcaoMenu::Abrir, ""},
    {"MNUDREDemostrativodeResultadosClick", "TDRE_CAIXA", AcaoMenu::Abrir, ""},
    {"MNUFluxoCaixaClick", "TDRE_CAIXA", AcaoMenu::Abrir, ""},
    {"MNUDREDemostrativosdeResultadosClick", "TRElDRE_CAIXA", AcaoMenu::Abrir, ""},
    {"MNUArquivoFISCOClick", "TSintegra", AcaoMenu::Abrir, ""},
    {"MNUSintegra1Click", "TSintegra", AcaoMenu::Abrir, ""},
    {"MNUSpedFiscalClick", "TfrmSPEDFiscal", AcaoMenu::Abrir, ""},
    {"MNUSPEDFiscal1Click", "TfrmSPEDFiscal", AcaoMenu::Abrir, ""},
    {"MNUSpedContribuicoesClick", "TfrmSPEDContribuicoes", AcaoMenu::Abrir, ""},
    {"MNUGIAMClick", "TfrmGiam", AcaoMenu::Abrir, ""},
    {"MNUDCTFClick", "TfrmDCTF", AcaoMenu::Abrir, ""},
    {"MNUApuracaoClick", "TfrmApuracao", AcaoMenu::Abrir, ""},
    {"MNUGerarEscritaFiscalClick", "TfrmGerarEscritaFiscal", AcaoMenu::Abrir, ""},
    {"MNUExportaPlanoContasClick", "TEXPORTA_PLANO", AcaoMenu::Abrir, ""},
    {"ACadastrodoContador1Click", "TfrmEmailContador", AcaoMenu::Abrir, ""},
    {"MNULanamentosContabilidadePendenciaClick", "TfrmContabilidade_Pendente", AcaoMenu::Abrir, ""},
    {"MNUSistemaBTSClick", "TfrmBTS", AcaoMenu::Abrir, ""},
    {"MNUTransmissodadosAcerraClick", "TfrmAcerra", AcaoMenu::Abrir, ""},
    {"MNUExportacaoSistemaCerprosoftClick", "", AcaoMenu::EscolherContador, ""},
    {"MNUECFClick", "TCADECF", AcaoMenu::Abrir, ""},
    {"MNUNumeraoSequencialECFClick", "TCADECF", AcaoMenu::Abrir, ""},
    {"MNULancamentoMquinaECFClick", "TLCT_CUPOM", AcaoMenu::Abrir, ""},
    {"MNULancamentoECFClick", "TLCT_CUPOM", AcaoMenu::Abrir, ""},
    {"MNUImportacaoSintegraClick", "TfrmImportar_bematech", AcaoMenu::Abrir, ""},
    {"MNULoteProducaoClick", "TLOTE_PRODUCAO", AcaoMenu::Abrir, ""},
    {"MNULancamentoProducaoClick", "TLCT_PRODUCAO", AcaoMenu::Abrir, ""},
    {"MNUFaturamentoFabricaClick", "TRELVENDAS_MARCA", AcaoMenu::Abrir, ""},
    {"MNUFaturamentoVendedorMarcaClick", "TRELVENDA_VENDEDOR_MARCA", AcaoMenu::Abrir, ""},
    {"MNUFaturamentoVendedorGrupoClick", "TRELVENDA_VENDEDOR_GRUPO", AcaoMenu::Abrir, ""},
    {"MNUBalancoCompraXVendaClick", "TRELVENDA_MARCA_GERAL", AcaoMenu::Abrir, ""},
    {"MNUResumoProducaoCidadesClick", "TRELROMANEIORESUMO", AcaoMenu::Abrir, ""},
    {"MNUGraficoEquipeVendedoresClick", "TfrmGrafico_Equipe", AcaoMenu::Abrir, ""},
    {"MNUTeleVendasVendedorClick", "TRELPEDIDO_TELEVENDAS", AcaoMenu::Abrir, ""},
    {"MNUBalancoClick", "TRELBALANCO", AcaoMenu::Abrir, ""},
    {"MNURelatorioCaixaCentroCustosClick", "TRELCAIXA_CCUSTO", AcaoMenu::Abrir, ""},
    {"MNUComissaoSobreRecebimentosClick", "TRELCOMISSAO_OS", AcaoMenu::Abrir, ""},
    {"MNUOrdemServioTecnicoClick", "TRELENTRADA_OS", AcaoMenu::Abrir, ""},
    {"MNUComissaoaReceberClick", "TRELCOMISSAO_OS_RECEBER", AcaoMenu::Abrir, ""},
    {"MNUProducaoPeriodoClick", "TRELProducao", AcaoMenu::Abrir, ""},
    {"MNURELEstoqueMatriaPrimaClick", "TRELEstoque_MP", AcaoMenu::Abrir, ""},
};

// the entries each module switch hides
constexpr const char *kContato[] = {"MNUContatos", "MNUListagemClienteContato", "MNUProjecaoVenda"};
// With MODULO_FICHA at "N" this one entry goes, the form TLCT_FICHA. The report
// MNURelatrioSaldoFicha stands in no list, so no switch changes it. A list of a single name is
// still an array, because each row of kChaves is searched by nomeia as a span.
constexpr const char *kFicha[] = {"MNUFichaFinanceira"};
// Governs the freight document alone. Its neighbour MNUMDFe stands in no list and keeps its
// visibility whatever the company's columns say. The tile cmdCTe is not reached from here either:
// these lists are matched against entry names, and a tile has a name of its own.
constexpr const char *kCte[] = {"MNUCTe"};
// One entry and two groups. Beware of two names that differ by one letter: MNUProducaoGrafica is
// the group under "&Consultas" and is the one meant here, while MNUProduoGrafica is the entry
// inside it. Naming the group is enough, since hiding its menu action takes everything below it
// off the bar; the entries inside keep their own flag and come back with the group.
constexpr const char *kGrafica[] = {"MNULancamentoOrdemProducaoGrafica", "MNUProducaoGrafica",
                                    "MNURelatorioSistemaProduoGrafica"};
// Names the four entries of the group MNUServicos one by one (MNUOrdemServioPendente,
// MNUOrdermServicoCliente, MNUServios and MNUObjetos) and not the group, so the switch leaves the
// group's own action untouched. A new entry added to that group has to be added here as well to
// follow the switch. For MNURelatoriosSistemaServicos it is the other way round: the group is
// named, and a new report inside it is covered at once.
constexpr const char *kServico[] = {"MNULanamentoOrdemServico", "MNUOrdemServioPendente", "MNUOrdermServicoCliente",
                                    "MNUServios", "MNUObjetos", "MNURelatoriosSistemaServicos", "MNUSistemaBTS"};
// Spread over four menus: registers under "&Arquivos", documents under "&Lançamentos", the report
// group MNUSistemaEscritaFiscal and several entries of "C&ontador". MNULancamentoAjustesFiscal and
// MNUCadastroAjustesFiscal stand in kSped too, so they must pass both tests: MODULO_FISCAL must
// not be "N" and the SPED column must be "S". The group MNUEscritaFiscal under "&Consultas" is a
// different one from MNUSistemaEscritaFiscal and is not named here.
constexpr const char *kFiscal[] = {"MNUNotaFiscalEntrada", "MNUNotaFiscalSaida", "MNULancamentoAjustesFiscal",
                                   "MNUSistemaEscritaFiscal", "MNUCadastroAjustesFiscal", "MNUCadastroModelo", "MNUCadastroSeries",
                                   "MNUECF", "MNULancamentoCartadeCorrecao", "MNULancamentoECF",
                                   "MNUImportacaoSintegra", "MNUSintegra1", "MNUGIAM", "MNUDCTF", "MNUApuracao",
                                   "MNUGerarEscritaFiscal"};
// Three of these are groups, in three different menus: MNUContabilidade under "&Consultas",
// MNURelContabilidade under "&Relatórios" and MNUContabilidadeFerramentas under "C&ontador". The
// other four are single entries. MNUExportacaoSistemaCerprosoft is the entry that chooses its form
// from contador.ini, so hiding it takes the whole kContador list off the menu with one name.
constexpr const char *kContabil[] = {"MNULanamentoContabilidade", "MNUContabilidade", "MNUContabilidadeFerramentas",
                                     "MNURelContabilidade", "ACadastrodoContador1", "MNUExportacaoSistemaCerprosoft",
                                     "MNUTransmissodadosAcerra"};
// The entry that records a task and the group that lists them. The group MNUConsultaTarefas holds
// a single entry, AConsultaTarefas1, which needs no mention because it disappears with its group.
constexpr const char *kTarefa[] = {"MNUTarefa", "MNUConsultaTarefas"};
// Eight groups and five single entries. The groups take their nested ones along: MNUCheques inside
// MNUSistemaCaixaBancario, for instance, is not named and still goes from view. MNUSistemaCrediSis
// is one entry of the bank transfer group MNUTransfBanco; the rest of that group does not follow
// this switch. MNUContasCorrente has a supervisor check when it runs, which is independent of
// being visible: the switch decides what is shown, the action of the entry who may open it.
constexpr const char *kFinanceiro[] = {"MNUPlanodeContas",       "MNUIndicadores",           "MNUContasCorrente",
                                       "MNUChequePreDatados",    "MNUCaixaDiario",           "MNUContasReceber",
                                       "MNUContasPagar",         "MNURELCheques",            "MNUConsultaCheques",
                                       "MNUSistemaContasaPagar", "MNUSistemaContasaReceber", "MNUSistemaCaixaBancario",
                                       "MNUSistemaCrediSis"};
// Three entries from two menus and the report group MNUSistemaCompras. The group Compras1 under
// "&Consultas" is not named, so its two consultations keep their visibility when MODULO_COMPRA is
// "N".
constexpr const char *kCompra[] = {"MNUOrdemCompra", "MNUComprador", "MNUSistemaCompras", "MNUParametrosNaturezaCompras"};
// The column that governs this list is MODULO_ROMANEIRO. Two other entries about the same subject
// do not follow it: MNUCancelarRomaneios belongs to kFaturamento and so depends on
// MODULO_FATURAMENTO, and MNURomaneioPendente stands in no list at all.
constexpr const char *kRomaneio[] = {"MNULancamentoRomaneios", "MNUCadastroRotas", "MNUCadastroRegiao"};
// The longest list. Grafico is a top-level group, so "N" in MODULO_FATURAMENTO takes a whole menu
// off the bar. MNUReajustedePreco and MNUReajustePrecos look alike but are two things, a single
// entry and a group, and both are needed. MNULancamentoFormulacaoComposicao is shared with
// kProducao and is hidden when either column says "N". Under "&Consultas" only
// MNULancamentoProntoEntrega and MNUPedidosaFaturar are named, not their group
// MNUConsultaFaturamento, so the other consultations there stay.
constexpr const char *kFaturamento[] = {"MNULancamentoFormulacaoComposicao",
                                        "MNUVendedores",
                                        "MNUPedidos",
                                        "Grafico",
                                        "MNUReajustedePreco",
                                        "MNUReajustedeComissao",
                                        "MNUZerarEstoqueNegativo",
                                        "MNUProcessamentoEstoqueMedias",
                                        "MNUProcessamentoMediaCompraCliente",
                                        "MNUAjusteComissaoVendedor",
                                        "MNUBoletoBancrio",
                                        "MNUCancelarRomaneios",
                                        "MNUCheckOuDeposito",
                                        "MNURelatorioSistemaFaturamento",
                                        "MNUFaturamentoCliente",
                                        "MNUFaturamentoPeriodo",
                                        "MNUFaturamentoVendedor",
                                        "MNURelatorioFaturamentoVendedorComissaoSobreRecebimento",
                                        "MNUListadePrecos",
                                        "MNUListagemClientes",
                                        "MNUConferencia",
                                        "MNUReajustePrecos",
                                        "MNUGrupoProdutoXGrupoTributacao",
                                        "MNUCMMarcaProduto",
                                        "MNUParametrosNaturezaVendas",
                                        "MNUDescontosEspecial",
                                        "MNULancamentoProntoEntrega",
                                        "MNUPedidosaFaturar",
                                        "MNUAtualizaCusto"};
// The spelling is that of the entry in kItens, with its missing letters. Names are compared as
// they stand apart from case, so writing the word out in full here would match no entry and the
// switch would silently do nothing.
constexpr const char *kCotacao[] = {"MNULanamentoCotaoPreco"};
// MNURELEstoqueMatriaPrima and MNUProducaoPeriodo live inside the group MNUConferencia, which
// kFaturamento names. With MODULO_PRODUCAO on and MODULO_FATURAMENTO at "N" their own actions are
// visible, yet nobody can reach them, because the group above them is hidden. A group's state is
// not looked at when an entry is worked out.
constexpr const char *kProducao[] = {"MNUPCProducao", "MNULancamentoFormulacaoComposicao", "MNULoteProducao",
                                     "MNURELEstoqueMatriaPrima", "MNUProducaoPeriodo"};

// MODULO_ROMANEIRO (the shipping lists) is spelled so in the database
constexpr ChaveModulo kChaves[] = {
    {"MODULO_CONTATO", kContato},       {"MODULO_FICHA", kFicha},       {"MODULO_CTE", kCte},
    {"MODULO_GRAFICA", kGrafica},       {"MODULO_SERVICO", kServico},   {"MODULO_FISCAL", kFiscal},
    {"MODULO_CONTABIL", kContabil},     {"MODULO_TAREFA", kTarefa},     {"MODULO_FINANCEIRO", kFinanceiro},
    {"MODULO_COMPRA", kCompra},         {"MODULO_ROMANEIRO", kRomaneio}, {"MODULO_FATURAMENTO", kFaturamento},
    {"MODULO_COTACAO", kCotacao},       {"MODULO_PRODUCAO", kProducao},
};

// Kept out of kChaves because the rule is the reverse. A switch there hides on "N" and lets any
// other value show; here only "S" shows, and an empty or missing column hides. Both entries are in
// kFiscal as well, and both conditions must hold. Fiscal "S" with an empty SPED column hides them,
// and so does fiscal "N" with SPED "S"; an empty fiscal column with SPED "S" shows them.
constexpr const char *kSped[] = {"MNULancamentoAjustesFiscal", "MNUCadastroAjustesFiscal"};

// The order is a contract with contador.ini: the number stored there is the place in this list
// counted from 1, so "1" is the first class and "5" the last. A new class goes at the end; putting
// one in the middle or removing one would make stored numbers open another system's form. The
// upper limit of ClasseSistemaContador follows the size of the list, and ItensDoFormulario reads
// the list too, so neither needs a change when it grows.
constexpr const char *kContador[] = {"TfrmSerproSoft", "TfrmAsterSoft", "TfrmDominioSistemas", "TfrmMasterMaq",
                                     "TfrmNasajon"};

// forms reached only through other forms, and the entry of their area
struct AreaFormulario {
    // Compared through chave when a form is looked up, so case and outer blanks do not matter, but
    // the rest of the spelling does. A class that is spelled wrong here raises no error; the form
    // is then simply found under no entry.
    const char *classe;
    // Must be the name of a row of kItens. This one is verified: the first call of
    // ItensDoFormulario looks every area up and throws when one is not there, so a typing error
    // shows as soon as any form is asked for.
    const char *item;
};
// None of these classes is the form of a row in kItens, so without this table ItensDoFormulario
// would answer an empty list for them. TDRE_CAIXA is easily confused with TRElDRE_CAIXA: the
// second is what the entry MNURELFLUXOCAIXA opens itself, the first is tied to that entry only by
// its row here. Several forms may share one entry, as the outgoing invoice's do. A class may also
// be given more than one row; the entries then add up in the order of the rows.
constexpr AreaFormulario kAreas[] = {
    {"TCADCliente", "MNUClientes"},
    {"TCADProduto", "MNUProdutos"},
    {"TfrmSPEDNFe", "MNUNotaFiscalSaida"},
    {"TfrmNFSAIDA_ESCRITURA", "MNUNotaFiscalSaida"},
    {"TfrmExportarNFe", "MNUNotaFiscalSaida"},
    {"TfrmNFeCCe", "MNUNotaFiscalSaida"},
    // the cancellation and the inbound invoice's own NF-e are reached from
    // the same forms as the correction letter, and gated alike
    {"TfrmNFeCancelamento", "MNUNotaFiscalSaida"},
    {"TfrmSPEDNFeEntrada", "MNUNotaFiscalSaida"},
    {"TfrmNFeInutilizacao", "MNUNotaFiscalSaida"},
    {"TfrmNFE_Entrada", "MNUNotaFiscalEntrada"},
    {"TfrmNFENTRADA_ESCRITURA", "MNUNotaFiscalEntrada"},
    {"TLCT_CAIXA_ITEM", "MNUCaixaDiario"},
    {"TDRE_CAIXA", "MNURELFLUXOCAIXA"},
};

// The common form of everything compared through the hashes: names of entries, commands and forms,
// both when a key is stored and when it is looked up. " mnuclientes " and "MNUClientes" both
// become "MNUCLIENTES". It has to be applied on both sides, since a key stored without it would
// never be found. The values of the company columns pass through it as well, so " n " counts as
// "N".
QString chave(const QString &nome) { return nome.trimmed().toUpper(); }

// Works for a table whose rows have a member `nome`, which is why the entries and the commands can
// share it. The row type has to be written out in the call, as in indice<ItemMenu>(kItens),
// because the compiler cannot deduce it through the conversion from an array to a span.
template <class T>
QHash<QString, const T *> indice(std::span<const T> tabela)
{
    // Holds pointers, not copies. They stay valid because the tables handed in are constants with
    // static storage; a table built inside a function would leave the hash pointing at dead rows.
    QHash<QString, const T *> h;
    // Inserting an existing key replaces its value, so of two rows whose names differ only in case
    // the later one would be found and the earlier one never. Names therefore have to be unique
    // without regard to case within one table. Entries and commands have separate hashes and
    // cannot collide with each other.
    for (const T &t : tabela)
        h.insert(chave(QString::fromLatin1(t.nome)), &t);
    return h;
}

// A plain scan, used for the module lists, which are short and are searched only when the switches
// are applied. It ignores case as the hashes do but does not trim, so the caller must hand in a
// name without outer blanks; VisivelNosModulos does that once before its loop.
bool nomeia(std::span<const char *const> itens, const QString &item)
{
    for (const char *i : itens)
        if (item.compare(QLatin1String(i), Qt::CaseInsensitive) == 0)
            return true;
    // An empty name ends here too, as long as no list holds an empty one. An action of the bar
    // without an object name is therefore treated as one that no switch governs.
    return false;
}

} // namespace

// The view is over the constant table, so it stays valid for the whole program and costs no copy.
// The order is part of the answer: MontarMenuPrincipal adds the entries as they come and needs
// each group ahead of its children, so a caller that sorts or filters the rows must not feed them
// to a build that expects this.
std::span<const ItemMenu> ItensMenuPrincipal() { return kItens; }

// Finds groups as well as single entries; whoever needs only what can be run has to ask FolhaMenu.
// An unknown name answers nullptr, which ExecutarItemMenu turns into std::invalid_argument and
// ItensDoFormulario into std::logic_error. The lookup forgives case and outer blanks, whereas
// AcaoMenuPrincipal, which searches the built bar, does not, so a name accepted here may still
// find no action there.
const ItemMenu *ItemMenuPrincipal(const QString &nome)
{
    // Built on the first call and kept; C++ makes the initialisation of a local static happen once
    // even when threads arrive together. Being local, it also does not depend on the order in
    // which the files of the program set up their globals.
    static const QHash<QString, const ItemMenu *> h = indice<ItemMenu>(kItens);
    return h.value(chave(nome), nullptr);
}

// Answers which entries of the menu lead to a form, the reverse of the table's own direction.
// There can be several: TCARTACORRECAO gives MNULancamentoCartadeCorrecao and then
// MNUCartaCorrecao, in the order of the table. A class that is no entry's form and has no area
// gives an empty list, not an error. The vector is a copy the caller may change, but the rows it
// points to are the shared constants.
std::vector<const ItemMenu *> ItensDoFormulario(const QString &classe)
{
    // The whole index is made on the first call, for all forms at once. The lambda captures
    // nothing, so the class asked for has no influence on what is stored. It uses
    // ItemMenuPrincipal, whose own hash is then built inside this initialisation; that works
    // because the other one never calls back here.
    static const QHash<QString, std::vector<const ItemMenu *>> h = [] {
        QHash<QString, std::vector<const ItemMenu *>> m;
        for (const ItemMenu &i : kItens) {
            // Only entries that do something by themselves can lead to a form. Rows refused here
            // are also the ones for which ComandoDoItem gives nothing, since it asks the same
            // question.
            if (!FolhaMenu(i))
                continue;
            // Entries without a class of their own are passed over; otherwise they would all
            // gather under the empty key and be returned for an empty class name. The class
            // indexed is the entry's, not its command's, although ExecutarItemMenu opens the
            // command's when there is one. The two have to name the same form, or the index would
            // tell a different story from the click.
            if (*i.classe)
                m[chave(QString::fromLatin1(i.classe))].push_back(&i);
            // A command may open a second form after the first. MNUMalaDireta opens
            // TETIQUETA_CLIENTE and then TAtualiza_Custo, so it is entered under both; looking up
            // TAtualiza_Custo gives MNUMalaDireta first and MNUAtualizaCusto, which opens that
            // form directly, after it.
            if (const ComandoMenu *c = ComandoDoItem(i); c && *c->classeSeguinte)
                m[chave(QString::fromLatin1(c->classeSeguinte))].push_back(&i);
            // The form of this entry is known only when contador.ini is read, so the entry is
            // listed under every class it might open. The answer is the same for all of them,
            // whichever number is stored at the moment.
            if (i.acao == AcaoMenu::EscolherContador)
                for (const char *classe : kContador)
                    m[chave(QString::fromLatin1(classe))].push_back(&i);
        }
        // The areas come after the loop over the entries. If a form had both, the entries that
        // open it directly would stand first in its list and the entry of its area last.
        for (const AreaFormulario &a : kAreas) {
            const ItemMenu *i = ItemMenuPrincipal(QString::fromLatin1(a.item));
            // A wrong name in kAreas is a fault of the table, not of the caller. Because the
            // exception leaves the initialisation unfinished, the index is not kept and the next
            // call tries again and throws again: the function never answers from a half-filled
            // index.
            if (!i)
                throw std::logic_error(QStringLiteral("O item de menu %1 não existe").arg(QString::fromLatin1(a.item)).toStdString());
            m[chave(QString::fromLatin1(a.classe))].push_back(i);
        }
        return m;
    }();
    // value returns an empty vector for an unknown key and adds nothing to the hash, so the index
    // stays as it was built.
    return h.value(chave(classe));
}

// The commands are a flat list without parents or captions, and their order carries no meaning for
// the lookup by name. Not each one has an entry: cmdEmpresaClick, for example, can only be run
// through ExecutarComandoMenu, because no entry is called cmdEmpresa.
std::span<const ComandoMenu> ComandosMenuPrincipal() { return kComandos; }

// The name has to include "Click": "MNUFabricasClick" is found, "MNUFabricas" is an entry and
// answers nullptr here. Case and outer blanks are forgiven as for the entries. To get from an
// entry to its command, use ComandoDoItem, which adds the ending itself.
const ComandoMenu *ComandoMenuPrincipal(const QString &nome)
{
    static const QHash<QString, const ComandoMenu *> h = indice<ComandoMenu>(kComandos);
    return h.value(chave(nome), nullptr);
}

// The link between the two tables is made by name at each call and stored nowhere. MNUFabricas
// leads to "MNUFabricasClick", which exists, so the click runs the command; MNUClientes leads to
// "MNUClientesClick", which does not, so the entry's own action and class are used. Adding a
// command with a matching name is therefore enough to change what an existing entry does, and
// renaming an entry quietly cuts it off from its command.
const ComandoMenu *ComandoDoItem(const ItemMenu &item)
{
    return FolhaMenu(item) ? ComandoMenuPrincipal(QString::fromLatin1(item.nome) + QLatin1String("Click")) : nullptr;
}

// Each row pairs a column of the company with the entries it governs. The SPED condition is not
// among them, since its rule differs; whoever wants all governed entries must take ItensModuloSped
// as well, as VisivelNosModulos does.
std::span<const ChaveModulo> ChavesModulo() { return kChaves; }

// These two names also appear under MODULO_FISCAL in ChavesModulo, so a caller joining both
// answers gets them twice.
std::span<const char *const> ItensModuloSped() { return kSped; }

// Three answers are possible: shown, hidden, or no opinion. Every rule that names the entry has to
// agree before it is shown; one refusal is enough to hide it, and no later row can bring it back.
// Only the entry's own name is looked at, never its group's. The function keeps nothing between
// calls, so a change of company is followed simply by asking again with a `valor` that reads the
// new row.
std::optional<bool> VisivelNosModulos(const QString &item, const std::function<QString(const QString &coluna)> &valor)
{
    // Trimmed once here because nomeia compares without trimming. The case is left as it is, since
    // that comparison ignores it.
    const QString nome = item.trimmed();
    // Kept apart from `visivel` because "shown by a switch" and "named by no switch" would
    // otherwise look the same at the end: both leave `visivel` at true.
    bool nomeado = false;
    bool visivel = true;
    // The loop does not stop at the first match, because an entry may stand in more than one list.
    // MNULancamentoFormulacaoComposicao is in kFaturamento and kProducao: with "S" in the first
    // column and "N" in the second it is hidden, and likewise the other way round.
    for (const ChaveModulo &c : kChaves) {
        // Columns are asked for only when their list names the entry, so an entry outside all
        // lists costs no call of `valor`. An entry in two lists asks for both columns, even if the
        // first has already hidden it.
        if (!nomeia(c.itens, nome))
            continue;
        nomeado = true;
        // Only "N" hides. "S", an empty text or any other value leaves the module on, so a company
        // row that lacks the column keeps the entries. The value is normalised first, so "n" or "N
        // " hides just the same.
        if (chave(valor(QString::fromLatin1(c.coluna))) == QLatin1String("N"))
            visivel = false;
    }
    // Comes on top of the switches above and can only take visibility away. It never sets
    // `visivel` to true, so an entry hidden by MODULO_FISCAL stays hidden even when the SPED
    // column is "S".
    if (nomeia(kSped, nome)) {
        nomeado = true;
        // Here an empty value hides, the opposite of the test in the loop. When `valor` answers
        // empty for everything, MNULancamentoAjustesFiscal passes the fiscal switch and is then
        // hidden by this line.
        if (chave(valor(QString::fromLatin1(ColunaModuloSped))) != QLatin1String("S"))
            visivel = false;
    }
    // Answering true instead would be wrong for entries hidden in the table:
    // MNUDemonstrativoICMSErrado is built invisible and is named by no switch, and ConfiguraModulo
    // would then bring it into view. Without a value the caller leaves its action as it is.
    if (!nomeado)
        return std::nullopt;
    return visivel;
}

// Turns the number kept in contador.ini into the class of the form to open. It separates two kinds
// of bad input: text that is no whole number is an error and throws, while a number with no system
// behind it gives an empty class, which abrirSistemaContador takes as nothing to open and answers
// with false.
QString ClasseSistemaContador(const QString &sistema)
{
    bool ok = false;
    // Outer blanks are allowed, so " 2 " reads as 2. Empty text, "2a", "1.5" and a number too
    // large for an int all leave `ok` false and so end in the exception, not in the range test
    // below.
    const int n = sistema.trimmed().toInt(&ok);
    // The message quotes the text as it was received, blanks included. The exception is not caught
    // here or in ExecutarItemMenu; on a click it gets as far as clique, which passes it to the
    // application's handler.
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(sistema));
    // With five classes the numbers 1 to 5 pass, and 0, 6 or -1 give the empty class. The size is
    // cast to int so that both sides of the comparison are signed.
    if (n < 1 || n > int(std::size(kContador)))
        return {};
    // The stored number counts from 1 and the array from 0: "1" takes element 0 and "5" element 4.
    // The range test above is what keeps this index inside the array.
    return QString::fromLatin1(kContador[n - 1]);
}
