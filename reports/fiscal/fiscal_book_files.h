// What the invoice books write besides their pages: the inbound book's F10,
// which removes the tax bookkeeping rows of every inbound invoice of a
// period, and the CFOP text files, one 161-character record per bookkeeping
// row of the period's inbound or outbound invoices.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/standard_report.h"

#include <QDate>
#include <QString>

#include <functional>

class Connection;

namespace LivrosFiscais {

// Removes the accumulator, ICMS and federal rows of every inbound invoice of
// the company entered in the period, whatever its situation, in one
// transaction: all of them or, on a failure, none. `progresso` hears each
// invoice's number as it goes. Answers the number of invoices.
int ExcluirMovimentoEntrada(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                            const std::function<void(int numero)> &progresso = {});

enum class LadoTexto { Entrada, Saida };

// the bookkeeping rows of the period written to the file, cancelled
// invoices left out, ordered by CFOP, number and name
ConsultaRelatorio SelecaoTextoCfop(LadoTexto lado, int empresa, const QDate &inicio, const QDate &fim);
// "c:\entrada.txt" or "c:\saida.txt" under the drive-C root
QString CaminhoTextoCfop(LadoTexto lado);
// the text the status bar shows when the file is done
QString TextoTextoGerado(LadoTexto lado);
// Writes the file whole (a temporary file renamed at the end) or leaves
// what was there; `progresso` hears each row's fiscal number. Answers the
// number of records. A value that does not fit its field stops the run with
// RegistroFixo::CampoInvalido, a file that cannot be written with
// RegistroFixo::ArquivoInvalido.
int GerarTextoCfop(FonteRelatorio &fonte, LadoTexto lado, int empresa, const QDate &inicio, const QDate &fim,
                   const QString &caminho, const std::function<void(const QString &nf)> &progresso = {});

} // namespace LivrosFiscais
#pragma GCC visibility pop
