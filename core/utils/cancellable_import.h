#pragma once
#pragma GCC visibility push(default)

// The progress of an import that writes in one transaction and may be
// cancelled midway: the importer tells each step done, and the answer false
// stops it by ImportacaoCancelada, whose unwinding takes the transaction back
// so that nothing of the file stays. The statement import and the chart
// import both report through this pair.

#include <functional>
#include <stdexcept>

// Called after each step with the steps done and the steps in all; false cancels.
using ProgressoImportacao = std::function<bool(int feitos, int total)>;

class ImportacaoCancelada : public std::runtime_error
{
public:
    ImportacaoCancelada() : std::runtime_error("importação cancelada") {}
};

// Tells the progress (when there is one) and throws ImportacaoCancelada when
// it answers false.
inline void AvancarImportacao(const ProgressoImportacao &progresso, int feitos, int total)
{
    if (progresso && !progresso(feitos, total))
        throw ImportacaoCancelada();
}
#pragma GCC visibility pop
