// WmiExecutor runs WQL queries on a WmiLoader's connection and reads the
// results into WmiData. It shares the loader, so the connection lives as long
// as any executor using it. Used on the thread that built the loader.
#pragma once
#include <wbemidl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/wmiData.h"
#include "platform/wmiLoader.h"

namespace Orv::OS::Win32::Com::Wmi {

// The select list: the names joined with "," (no blank).
std::string JoinFields(const std::vector<std::string>& inputNames);

class WmiExecutor {
public:
    explicit WmiExecutor(std::shared_ptr<WmiLoader> inputLoader);
    virtual ~WmiExecutor() = default;

    // "SELECT <names> FROM <class>"; one row per object returned, holding the
    // properties the object had. Raises on failure.
    std::shared_ptr<WmiData> Query(const std::string& inputClass, const std::vector<std::string>& inputNames);

protected:
    // Reads every object of the enumerator; a null enumerator gives no rows.
    static std::shared_ptr<WmiData> ReadRows(const std::shared_ptr<IEnumWbemClassObject>& inputEnumerator,
                                             const std::vector<std::string>& inputNames);

private:
    std::shared_ptr<WmiLoader> loader;
};

}  // namespace Orv::OS::Win32::Com::Wmi
